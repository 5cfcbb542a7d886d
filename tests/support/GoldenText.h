#pragma once

#include <QFile>
#include <QStringList>
#include <QtTest>

// Golden text files: an output kept in the repository and compared line by line.
//
// To regenerate after a deliberate change, run the test with QUINARA_UPDATE_GOLDEN=1 in the
// environment, e.g. `QUINARA_UPDATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen build/tests/.../tst_x`: the
// files are written from the current output (the test then passes) and the change is reviewed in
// the diff before it is committed. Without the variable a missing or different file fails the test.
namespace GoldenText {

inline bool updating()
{
    return qEnvironmentVariableIntValue("QUINARA_UPDATE_GOLDEN") == 1;
}

// The first line where the two texts part, for the failure message.
inline QString firstDifference(const QString &expected, const QString &actual)
{
    const QStringList want = expected.split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = i < want.size() ? want[i] : QStringLiteral("<end of file>");
        const QString g = i < got.size() ? got[i] : QStringLiteral("<end of text>");
        if (w != g)
            return QStringLiteral("line %1\n  expected: %2\n  actual:   %3").arg(i + 1).arg(w, g);
    }
    return {};
}

inline void compare(const QString &actual, const QString &path)
{
    QFile file(path);
    if (updating()) {
        QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
        file.write(actual.toUtf8());
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly),
             qPrintable(path + QStringLiteral(" is missing (QUINARA_UPDATE_GOLDEN=1 writes it)")));
    const QString expected = QString::fromUtf8(file.readAll());
    QVERIFY2(actual == expected,
             qPrintable(QStringLiteral("%1 differs at %2").arg(path, firstDifference(expected, actual))));
}

} // namespace GoldenText
