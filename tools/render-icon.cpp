// Renders the program's SVG icon into the PNG sizes desktops look for when they cannot use SVG.
// Usage: render-icon ICON.svg OUTPUT_FOLDER SIZE... (writes OUTPUT_FOLDER/SIZExSIZE/quinara.png)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    // This must be set before QGuiApplication is built, because the platform is chosen then;
    // offscreen lets the tool run with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fputs("uso: render-icon ICONE.svg PASTA TAMANHO...\n", stderr);
        return 2;
    }
    QSvgRenderer svg(arguments[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "SVG ilegível: %s\n", qPrintable(arguments[1]));
        return 1;
    }
    // Each argument from the third onward is one size; text that is not a number gives 0.
    for (const QString &sizeText : arguments.mid(3)) {
        const int size = sizeText.toInt();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, so clearing it keeps the area the SVG leaves
        // uncovered transparent.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // With no target rectangle, render() scales the SVG to fill the whole image.
        svg.render(&painter);
        painter.end();
        const QString folder = QDir(arguments[2]).filePath(QStringLiteral("%1x%1").arg(size));
        // mkpath also succeeds when the folder exists; the first failure stops the run and leaves
        // earlier sizes written.
        if (!QDir().mkpath(folder) || !image.save(QDir(folder).filePath(QStringLiteral("quinara.png")))) {
            std::fprintf(stderr, "não foi possível gravar o ícone em %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
