/*
 * Hands out prepared answers from the front of each queue, one per question, and falls back to a
 * refusal or empty text when a queue has run out.
 */
#include "core/command/queued_answers.h"

namespace {

template <typename T> T take(std::deque<T>& queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

Answer QueuedAnswers::takeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        // Uses up no queued answer, since this box has only one.
        return Answer::Ok;
    case Buttons::OkCancel:
        return take(answers, Answer::Cancel);
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return take(answers, Answer::No);
    }
    return Answer::Cancel;
}

QString QueuedAnswers::takeInput()
{
    return take(inputs, QString());
}

QString QueuedAnswers::takeFileName()
{
    return take(fileNames, QString());
}

QString QueuedAnswers::takeFolder()
{
    return take(folders, QString());
}
