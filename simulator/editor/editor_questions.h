#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace zanto {

// Questions with a choice of answers (keep the typed text? restore it?), asked without a nested
// event loop: the answer comes to a callback once the box is closed, with the index of the
// button chosen (-1 when the box was closed otherwise). Tests answer them with a recorder.
class EditorQuestions {
public:
    virtual ~EditorQuestions() = default;
    virtual void ask(QWidget *parent, const QString &text, const QStringList &buttons,
                     std::function<void(int)> answer) = 0;
};

// Boxes modal to their window.
class BoxQuestions : public EditorQuestions {
public:
    void ask(QWidget *parent, const QString &text, const QStringList &buttons,
             std::function<void(int)> answer) override;
};

// Answers each question at once with the next of `answers` (-1 when none is left) and keeps
// what was asked.
class RecordingQuestions : public EditorQuestions {
public:
    void ask(QWidget *parent, const QString &text, const QStringList &buttons,
             std::function<void(int)> answer) override;

    std::deque<int> answers;
    std::vector<QString> asked;
};

} // namespace zanto
