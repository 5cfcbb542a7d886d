#pragma once

#include <QList>

#include <optional>
#include <utility>

// The answer type of a seam that only reports what it was asked to do (a sound played, a pause).
struct NoAnswer
{
};

// What a platform seam keeps while a test has switched it to recording mode: that recording is on,
// every request made of it in order, and the answers a test queued for the requests still to come.
// A seam in recording mode shows nothing and waits for nothing; it records the request and, when
// it needs one, takes the next queued answer. Requests that found no answer queued are counted, for
// tests that expect every question they cause to have its answer arranged.
template <typename Request, typename Answer = NoAnswer> class TestRecorder
{
public:
    // Recording from now on, with nothing recorded and nothing queued from an earlier test.
    void start()
    {
        *this = TestRecorder();
        m_recording = true;
    }

    bool isRecording() const { return m_recording; }

    // A request that needs no answer.
    void record(Request request) { m_requests.append(std::move(request)); }

    // A request that needs an answer: the next queued one, or none when the queue is empty.
    std::optional<Answer> ask(Request request)
    {
        record(std::move(request));
        if (m_answers.isEmpty()) {
            ++m_unanswered;
            return std::nullopt;
        }
        return m_answers.takeFirst();
    }

    void queueAnswer(Answer answer) { m_answers.append(std::move(answer)); }

    QList<Request> takeRequests() { return std::exchange(m_requests, {}); }

    int unanswered() const { return m_unanswered; }

private:
    bool m_recording = false;
    QList<Request> m_requests;
    QList<Answer> m_answers;
    int m_unanswered = 0;
};
