#pragma once

#include <QList>
#include <QString>

class QWidget;

// The one way the program shows a notice or asks a question: a modal box with a caption, an
// information or question icon and OK, or "Sim" and "Não". Tests switch it to recording mode, in
// which nothing is shown or waited for: notices are recorded and questions take queued answers.
class MessageBox
{
public:
    enum class Icon
    {
        Information,
        Question
    };
    enum class Answer
    {
        Yes,
        No
    };

    struct Shown
    {
        QString caption;
        QString text;
        Icon icon;
    };

    static void information(QWidget *parent, const QString &caption, const QString &text);
    static Answer question(QWidget *parent, const QString &caption, const QString &text);

    // --- for tests ---
    static void startRecording();
    static void setNextAnswer(Answer answer);
    static QList<Shown> takeShown();
    // Questions asked with no answer queued (answered No); a test expects none.
    static int unansweredQuestions();
};
