/*
 * Test helpers for driving the main window through a draw. recordDrawSeams puts message boxes,
 * sounds and report previews into recording mode and fixes the clock. DrawFixture builds on
 * MainWindowFixture with steps for starting a draw, typing balls into the draw field, reading the
 * last-balls labels and ball-board captions, and writing ball pictures into the home folder.
 */
#pragma once

#include "MainWindowFixture.h"
#include "draw/BallBoard.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "platform/report/ReportPreview.h"
#include "shell/EventSession.h"
#include "shell/MainWindow.h"
#include "validation/ValidationRegister.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

// The seams the draw windows use, recording, on a test clock: nothing waits or opens for real.
inline void recordDrawSeams()
{
    MessageBox::startRecording();
    Sound::startRecording();
    ReportPreview::startRecording();
    Clock::useTestClock(QDateTime(QDate(2026, 12, 15), QTime(21, 0)));
}

// The main window of a draw test, every seam recording.
struct DrawFixture : MainWindowFixture
{
    using MainWindowFixture::MainWindowFixture;

    QColor caption(int ball) const { return get<BallBoard>("PanelPedras")->captionColour(ball); }

    // From the menu through the draw type to a started draw.
    void startDraw(const char *startButton, const char *kindBox = "CB25")
    {
        form->findChild<QAction *>("MenuSorteio")->trigger();
        // A click toggles the box, so it is clicked only while unchecked; a box already checked
        // stays checked.
        if (!get<QCheckBox>(kindBox)->isChecked())
            click(kindBox);
        click("ButtonOKTSor");
        click(startButton);
        // Loading the validated cards must announce itself with exactly one message. takeShown
        // also clears it, so the test's later checks start empty.
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Cartelas validadas carregadas"));
        QCOMPARE(shown[0].text, QString("O sorteio já pode ser iniciado."));
    }

    void type(const QString &text)
    {
        auto *edit = get<QLineEdit>("EditSor");
        edit->setFocus();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QStringList lastBalls() const
    {
        QStringList texts;
        // The labels are read in this order, the newest ball first.
        for (const char *name : {"LabelUltima", "LabelA", "LabelB", "LabelC", "LabelD", "LabelE"})
            texts << text(name);
        return texts;
    }

    void writePicture(int ball)
    {
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        // The ball is padded to two digits, so ball 7 is written as im07.jpg; the format is named
        // explicitly rather than taken from the suffix.
        QVERIFY(picture.save(home.filePath(QStringLiteral("im%1.jpg").arg(ball, 2, 10, QChar('0'))), "JPG"));
    }
};

inline const QColor kNavy(0, 0, 128);
inline const QColor kRed(255, 0, 0);
