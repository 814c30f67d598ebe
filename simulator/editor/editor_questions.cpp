#include "simulator/editor/editor_questions.h"

#include "common/ui/lasting_icon.h"

#include <QMessageBox>
#include <QPushButton>

namespace zanto {

void BoxQuestions::ask(QWidget *parent, const QString &text, const QStringList &buttons,
                       std::function<void(int)> answer)
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, parent ? parent->windowTitle() : QString(),
                                text, QMessageBox::NoButton, parent);
    setLastingIcon(*box, QMessageBox::Question);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    std::vector<QAbstractButton *> made;
    for (const QString &caption : buttons)
        made.push_back(box->addButton(caption, QMessageBox::AcceptRole));
    if (!made.empty())
        box->setEscapeButton(made.back());
    QObject::connect(box, &QMessageBox::finished, box, [box, made, answer = std::move(answer)] {
        int chosen = -1;
        for (std::size_t i = 0; i < made.size(); ++i)
            if (box->clickedButton() == made[i])
                chosen = static_cast<int>(i);
        answer(chosen);
    });
    box->open();
}

void RecordingQuestions::ask(QWidget *, const QString &text, const QStringList &,
                             std::function<void(int)> answer)
{
    asked.push_back(text);
    int chosen = -1;
    if (!answers.empty()) {
        chosen = answers.front();
        answers.pop_front();
    }
    answer(chosen);
}

} // namespace zanto
