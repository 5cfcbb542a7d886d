/*
 * Lets the operator place a designer's handles on a page and set its options. It loads the stored
 * layout, then builds a panel of handle buttons over a white page picture and a column of option
 * widgets drawn from the description. Every widget change goes into m_layout first, and showLayout
 * then pushes the whole layout back into the widgets. Mouse and key events on handles reach
 * eventFilter and go through HandleDrag. startEmission shows the window, the emit button hands the
 * layout on, and closing a visible window saves the layout.
 */
#include "emission/designer/LayoutDesigner.h"

#include "emission/designer/DesignerLayoutFile.h"
#include "platform/MessageBox.h"
#include "platform/dialogs/ColourDialog.h"
#include "platform/dialogs/FontDialog.h"
#include "platform/widgets/PlacedWidgets.h"
#include "platform/widgets/WindowRole.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

using namespace PlacedWidgets;

namespace {

constexpr int kMargin = 8;
constexpr int kOptionsWidth = 440;
constexpr int kRowHeight = 28;

// The page picture: a sheet of paper at the panel's size. What prints on it is shown by the
// handles alone.
QPixmap pagePicture(QSize size)
{
    QPixmap page(size);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(QPen(Qt::darkGray, 1));
    // One pixel less in each direction keeps the right and bottom edges of the 1-pixel border
    // inside the pixmap.
    painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return page;
}

void showColour(QLabel *swatch, const QColor &colour)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
    // Without auto-fill the label does not paint its Window colour, so the swatch would stay
    // blank.
    swatch->setAutoFillBackground(true);
}

} // namespace

LayoutDesigner::LayoutDesigner(const DesignerDescription &description, const WorkingFolder &folder,
                               QWidget *parent)
    : QWidget(parent, Qt::Window), m_layout(description), m_drag(m_layout), m_folder(folder)
{
    setObjectName(description.name);
    setWindowTitle(description.caption);
    presentAsWindow(*this);

    const LoadedLayout loaded = loadDesignerLayout(description, folder);
    // m_layout is assigned, not rebound, so the reference m_drag holds to it stays valid.
    m_layout = loaded.layout;
    // Loading never changes the file, so an older program's layout is deleted here.
    if (loaded.read == LayoutRead::Obsolete)
        QFile::remove(folder.resolve(description.layoutFile));
    // Kept until startEmission, which shows it to the operator once.
    m_layoutProblem = loaded.problem;

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->move(kMargin, kMargin);
    m_page = new QLabel(m_panel);
    m_page->setObjectName(description.scale == 1 ? QStringLiteral("ImageFundo") : QStringLiteral("Image1"));
    for (const DesignerHandle &h : description.handles) {
        QPushButton *button = placed(new QPushButton(h.caption, m_panel), qPrintable(h.name), {});
        // Each handle's mouse and key events pass through eventFilter first; a button's index in
        // m_handles is its handle index in the layout.
        button->installEventFilter(this);
        m_handles << button;
    }
    // The buttons' own font would not fit the small handles of the numbers.
    if (description.numberFont) {
        for (QPushButton *button : std::as_const(m_handles)) {
            QFont small = button->font();
            small.setPointSize(7);
            button->setFont(small);
        }
    }
    // The options column starts right of the panel, which counts as at least 280 wide, plus a
    // 16-pixel gap. For example, a panel 600 wide gives left = 8 + 600 + 16 = 624 and a window
    // width of 624 + 440 + 8 = 1072.
    const int optionsBottom = buildOptions(kMargin + std::max(description.panel.width(), 280) + 16);
    resize(kMargin + std::max(description.panel.width(), 280) + 16 + kOptionsWidth + kMargin,
           std::max(description.panel.height() + 2 * kMargin, optionsBottom + kMargin));
    // Sizes the panel and places every handle and option from the loaded layout.
    showLayout();
}

// A count box losing the focus as the window goes would apply its count to a layout already gone.
LayoutDesigner::~LayoutDesigner()
{
    for (QLineEdit *count : std::as_const(m_counts))
        count->disconnect(this);
}

int LayoutDesigner::buildOptions(int left)
{
    const DesignerDescription &description = m_layout.description();
    int top = kMargin;
    // Each text gets two rows, word-wrapped; the running top is what buildOptions returns as the
    // column's bottom.
    for (const DesignerText &text : description.texts) {
        QLabel *shown =
            label(this, qPrintable(text.name), text.text, {left, top, kOptionsWidth, 2 * kRowHeight});
        shown->setWordWrap(true);
        if (text.bold)
            setBold(shown, 2);
        top += 2 * kRowHeight;
    }
    for (const DesignerCheck &check : description.checks) {
        auto *box = placed(new QCheckBox(check.caption, this), qPrintable(check.name),
                           {left, top, kOptionsWidth, kRowHeight});
        connect(box, &QCheckBox::clicked, this, [this, name = check.name](bool ticked) {
            // The layout is changed first, then the whole window is shown again from it.
            m_layout.tick(name, ticked);
            showLayout();
        });
        m_checks << box;
        top += kRowHeight;
    }
    for (const DesignerCount &count : description.counts) {
        QLabel *caption = label(this, qPrintable(QStringLiteral("Label") + count.name), count.caption,
                                {left, top, kOptionsWidth, 2 * kRowHeight - 8});
        caption->setWordWrap(true);
        top += 2 * kRowHeight - 8;
        QLineEdit *edit = PlacedWidgets::edit(this, qPrintable(count.name), {left, top, 80, kRowHeight});
        // textEdited comes only from the operator's typing, not from setText, so showLayout
        // refilling the box never feeds back into the layout.
        connect(edit, &QLineEdit::textEdited, this,
                [this, name = count.name](const QString &text) { m_layout.setCountText(name, text); });
        // Only when editing finishes is the count applied and the window redrawn, so half-typed
        // text is not rewritten under the cursor.
        connect(edit, &QLineEdit::editingFinished, this, [this, name = count.name] {
            m_layout.leaveCount(name);
            showLayout();
        });
        m_counts << edit;
        top += kRowHeight + 4;
    }
    if (description.paper) {
        m_twoOnA4 = radioButton(this, qPrintable(description.paper->twoOnA4Name),
                                description.paper->twoOnA4Caption, {left, top, kOptionsWidth, kRowHeight});
        m_oneOnA5 =
            radioButton(this, qPrintable(description.paper->oneOnA5Name), description.paper->oneOnA5Caption,
                        {left, top + kRowHeight, kOptionsWidth, kRowHeight});
        // Only the A4 button is connected: the two sibling radio buttons exclude each other, so
        // choosing A5 toggles A4 off and stores false.
        connect(m_twoOnA4, &QRadioButton::toggled, this, [this](bool on) { m_layout.setTwoOnA4(on); });
        top += 2 * kRowHeight;
    }
    if (description.numberFont)
        top = buildFontPanel(left, top);
    top += 8;
    connect(button(this, qPrintable(description.resetName), description.resetCaption,
                   {left, top, kOptionsWidth, 32}),
            &QPushButton::clicked, this, &LayoutDesigner::ButtonRecolClick);
    top += 40;
    QPushButton *compose =
        button(this, "ButtonEmite", QStringLiteral("Procede a emissão"), {left, top, kOptionsWidth, 40});
    setBold(compose);
    connect(compose, &QPushButton::clicked, this, &LayoutDesigner::ButtonEmiteClick);
    return top + 40;
}

int LayoutDesigner::buildFontPanel(int left, int top)
{
    QFrame *fonts = panel(this, "PanelFonte", {left, top + 4, kOptionsWidth, 150});
    fonts->show();
    setBold(label(fonts, "LabelTituloFonte", QStringLiteral("Fonte dos números:"), {8, 6, 200, 22}));
    m_fontName = label(fonts, "LabelFonte", {}, {8, 32, 200, 22});
    m_fontSize = label(fonts, "LabelTamanho", {}, {216, 32, 60, 22});
    m_fontBold = label(fonts, "LabelNegrito", {}, {284, 32, 60, 22});
    label(fonts, "LabelTituloCor", QStringLiteral("Cor:"), {8, 62, 40, 22});
    m_fontColour = label(fonts, "LabelCor", {}, {52, 62, 60, 22});
    label(fonts, "LabelTituloFundo", QStringLiteral("Fundo:"), {124, 62, 60, 22});
    m_cellBackground = label(fonts, "LabelFundo", {}, {188, 62, 60, 22});
    connect(button(fonts, "ButtonFonte", QStringLiteral("Seleciona fonte"), {8, 100, 200, 34}),
            &QPushButton::clicked, this, &LayoutDesigner::ButtonFonteClick);
    // The panel sits 4 below top and is 150 tall; 4 more pixels of gap below it give 158.
    return top + 158;
}

void LayoutDesigner::showLayout()
{
    // The panel is sized before the handles are placed inside it.
    showPanel();
    for (int i = 0; i < m_handles.size(); ++i)
        showHandle(i);
    const DesignerDescription &description = m_layout.description();
    // m_checks and m_counts were built in the description's order, so index i matches its i-th
    // check or count.
    for (int i = 0; i < m_checks.size(); ++i)
        m_checks[i]->setChecked(m_layout.isTicked(description.checks[i].name));
    for (int i = 0; i < m_counts.size(); ++i)
        m_counts[i]->setText(m_layout.countText(description.counts[i].name));
    // m_twoOnA4 and m_oneOnA5 exist only when the description has paper options.
    if (m_twoOnA4) {
        m_twoOnA4->setChecked(m_layout.twoOnA4());
        m_oneOnA5->setChecked(!m_layout.twoOnA4());
    }
    // The font labels exist only when the description has a number font.
    if (m_fontName) {
        const NumberFont font = m_layout.numberFont();
        m_fontName->setText(font.family);
        m_fontSize->setText(QString::number(font.size));
        m_fontBold->setText(font.bold ? QStringLiteral("Sim") : QStringLiteral("Nao"));
        showColour(m_fontColour, font.colour);
        showColour(m_cellBackground, m_layout.cellBackground());
    }
}

void LayoutDesigner::showHandle(int index)
{
    QPushButton *button = m_handles[index];
    button->setGeometry(QRect(m_layout.position(index), m_layout.description().handles[index].size));
    button->setVisible(m_layout.isVisible(index));
}

void LayoutDesigner::showPanel()
{
    const QSize size = m_layout.panelSize();
    // The page pixmap is redrawn only when the panel's size actually changes.
    if (m_panel->size() == size)
        return;
    m_panel->resize(size);
    m_page->setGeometry(QRect(QPoint(0, 0), size));
    m_page->setPixmap(pagePicture(size));
    // Lowering the page keeps it beneath the handle buttons that share the panel.
    m_page->lower();
}

void LayoutDesigner::startEmission(int frames, bool twoCardsPerSheet)
{
    m_layout.startEmission(frames, twoCardsPerSheet);
    showLayout();
    // The window may already exist behind others, so it is also raised and activated.
    show();
    raise();
    activateWindow();
    // Told when the operator first meets the defaults that stand in for the unreadable layout.
    if (!m_layoutProblem.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Leiaute danificado"),
                                m_layoutProblem +
                                    QStringLiteral(" O editor começa com as posições originais."));
        // Cleared so the problem is told only once, however many emissions follow.
        m_layoutProblem.clear();
    }
}

bool LayoutDesigner::eventFilter(QObject *watched, QEvent *event)
{
    // Non-button objects cast to null and are not found, so their events get the default handling.
    const int index = int(m_handles.indexOf(qobject_cast<QPushButton *>(watched)));
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Only the left button drags; other buttons get the button's normal handling.
        if (mouse->button() != Qt::LeftButton)
            break;
        // Raised so the dragged handle draws above overlapping ones, and focused so arrow keys
        // then nudge it.
        m_handles[index]->raise();
        m_handles[index]->setFocus(Qt::MouseFocusReason);
        m_drag.press(index, mouse->position().toPoint());
        // Consumed, so the push button never sees the press and is never clicked.
        return true;
    }
    case QEvent::MouseMove:
        // Only the captured handle moves. Mouse moves are consumed even without a capture.
        if (m_drag.handle() == index && m_drag.move(static_cast<QMouseEvent *>(event)->position().toPoint()))
            showHandle(index);
        return true;
    case QEvent::MouseButtonRelease:
        if (m_drag.handle() == index &&
            m_drag.release(static_cast<QMouseEvent *>(event)->position().toPoint()))
            showHandle(index);
        return true;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const std::optional<QPoint> nudge = keyboardNudge(key->key(), key->modifiers());
        // Keys other than arrows pass on, so Tab and the like still work.
        if (!nudge)
            break;
        // Shift+Left, for example, moves the handle by (-10, 0).
        m_layout.setPosition(index, m_layout.position(index) + *nudge);
        showHandle(index);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void LayoutDesigner::ButtonRecolClick()
{
    // Only the handles are reset; showLayout then shows every option again.
    m_layout.resetHandles();
    showLayout();
}

void LayoutDesigner::ButtonEmiteClick()
{
    emit emissionWanted(m_layout);
}

// The font dialog knows no colours: the numbers' colour and the cells' background are asked for
// after it, each preset with the colour shown. A dialog closed without a choice keeps what was shown.
void LayoutDesigner::ButtonFonteClick()
{
    NumberFont font = m_layout.numberFont();
    // The dialog lists the installed families only: given a name the system merely substitutes
    // (Arial drawn by Liberation Sans), it falls back to its first family and a plain style. So it
    // opens on the family that really draws the numbers, and that family coming back unchanged
    // keeps the name shown.
    const QString drawnFamily = QFontInfo(QFont(font.family)).family();
    QFont initial(drawnFamily, font.size);
    initial.setBold(font.bold);
    // A cancelled dialog gives back the initial font, so nothing changes.
    const QFont chosen = FontDialog::choose(this, initial).value_or(initial);
    // A stored name that the system only substitutes is kept when the dialog returns the family
    // that draws it.
    if (chosen.family() != drawnFamily)
        font.family = chosen.family();
    // pointSize is -1 for a font sized in pixels; the stored size is then kept.
    if (chosen.pointSize() > 0)
        font.size = chosen.pointSize();
    font.bold = chosen.bold();
    // A cancelled colour dialog keeps the current colour; the background is asked for the same way
    // after it.
    font.colour = ColourDialog::choose(this, font.colour).value_or(font.colour);
    m_layout.setNumberFont(font);
    m_layout.setCellBackground(
        ColourDialog::choose(this, m_layout.cellBackground()).value_or(m_layout.cellBackground()));
    showLayout();
}

void LayoutDesigner::closeEvent(QCloseEvent *event)
{
    // A window that is not visible neither ends an emission nor saves its layout.
    if (isVisible()) {
        emit emissionEnded();
        QString error;
        // A failed save is told to the operator, but the window still closes.
        if (!saveDesignerLayout(m_layout, m_folder, &error))
            MessageBox::information(this, windowTitle(), error);
    }
    QWidget::closeEvent(event);
}
