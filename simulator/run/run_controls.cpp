#include "simulator/run/run_controls.h"

#include "simulator/run/run_controller.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace zanto {

RunButtons createRunButtons(QWidget *parent)
{
    auto make = [parent](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, parent);
        button->setObjectName(QLatin1String(name));
        useFlatFace(button);
        return button;
    };
    return {make("Command6", QCoreApplication::translate("Simulator", "ステップ実行")),
            make("Command7", QCoreApplication::translate("Simulator", "自動")),
            make("Command14", QCoreApplication::translate("Simulator", "フェッチ/実行")),
            make("Command3", QCoreApplication::translate("Simulator", "リセット"))};
}

void connectRunButtons(const RunButtons &buttons, RunController &run,
                       std::function<void()> machreset)
{
    setButtonColour(buttons.step, kSelectedButtonColour);
    QObject::connect(
        &run, &RunController::stepmodeChanged, buttons.step,
        [step = buttons.step, automatic = buttons.automatic](bool stepmode) {
            setButtonColour(step, stepmode ? kSelectedButtonColour : kIdleButtonColour);
            setButtonColour(automatic, stepmode ? kIdleButtonColour : kSelectedButtonColour);
        });
    QObject::connect(buttons.step, &QPushButton::clicked, &run, [&run] { run.setStepmode(true); });
    QObject::connect(buttons.automatic, &QPushButton::clicked, &run,
                     [&run] { run.setStepmode(false); });
    QObject::connect(buttons.phase, &QPushButton::clicked, &run, [&run] { run.runphase(); });
    QObject::connect(buttons.reset, &QPushButton::clicked, &run, [machreset] { machreset(); });
}

namespace {

QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &key)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    return action;
}

} // namespace

QMenu *addRunMenu(QMenuBar *bar, RunController &run, std::function<void()> machreset)
{
    QMenu *menu = bar->addMenu(QCoreApplication::translate("Simulator", "実行 (&R)  "));
    menu->setObjectName(QStringLiteral("M_run"));
    menu->menuAction()->setObjectName(QStringLiteral("M_run"));
    QObject::connect(addItem(menu, "R_step",
                             QCoreApplication::translate("Simulator", "ステップ実行"), Qt::Key_F1),
                     &QAction::triggered, &run, [&run] { run.setStepmode(true); });
    QObject::connect(
        addItem(menu, "R_auto", QCoreApplication::translate("Simulator", "自動"), Qt::Key_F2),
        &QAction::triggered, &run, [&run] { run.setStepmode(false); });
    QObject::connect(addItem(menu, "R_fe",
                             QCoreApplication::translate("Simulator", "フェッチ/実行"), Qt::Key_F3),
                     &QAction::triggered, &run, [&run] { run.runphase(); });
    QObject::connect(
        addItem(menu, "R_reset", QCoreApplication::translate("Simulator", "リセット"), Qt::Key_F4),
        &QAction::triggered, &run, [machreset] { machreset(); });
    menu->addSeparator();
    QAction *back = addItem(menu, "R_back",
                            QCoreApplication::translate("Simulator", "1 フェーズ戻る"), Qt::Key_F7);
    QObject::connect(back, &QAction::triggered, &run, [&run] { run.stepBack(); });
    // Greyed out whenever F7 would do nothing: no history, or a phase of step mode in progress.
    auto updateBack = [back, &run] { back->setEnabled(run.canStepBack()); };
    updateBack();
    QObject::connect(&run, &RunController::historyChanged, back, updateBack);
    QObject::connect(&run, &RunController::stepmodeChanged, back, updateBack);
    QObject::connect(&run, &RunController::phaseStarted, back, updateBack);
    QObject::connect(&run, &RunController::phaseEnded, back, updateBack);
    QObject::connect(addItem(menu, "R_breakclear",
                             QCoreApplication::translate("Simulator", "ブレークポイント全解除"),
                             {}),
                     &QAction::triggered, &run, [&run] { run.clearBreakpoints(); });
    return menu;
}

QMenu *addClockSpeedMenu(QMenu *option, RunController &run, std::function<void()> machreset)
{
    QMenu *menu = option->addMenu(QCoreApplication::translate("Simulator", "クロックスピード"));
    menu->setObjectName(QStringLiteral("O_ckspeed"));
    menu->menuAction()->setObjectName(QStringLiteral("O_ckspeed"));
    struct Speed {
        const char *name;
        QString caption;
        double seconds;
    };
    const Speed speeds[] = {{"O_0", QCoreApplication::translate("Simulator", "最速"), 0.0},
                            {"O_5", QCoreApplication::translate("Simulator", "0.5 秒"), 0.5},
                            {"O_2", QCoreApplication::translate("Simulator", "2 秒"), 2.0},
                            {"O_10", QCoreApplication::translate("Simulator", "10 秒"), 10.0}};
    QList<QAction *> items;
    for (const Speed &speed : speeds) {
        QAction *action = menu->addAction(speed.caption);
        action->setObjectName(QLatin1String(speed.name));
        action->setCheckable(true);
        action->setChecked(speed.seconds == run.ckperiod());
        items << action;
    }
    // Check marks, not an exclusive group (which would show radio dots): triggering a checkable
    // item toggles it, so the chosen one is checked again here.
    for (int i = 0; i < items.size(); ++i) {
        QObject::connect(items[i], &QAction::triggered, &run,
                         [&run, machreset, items, i, seconds = speeds[i].seconds] {
                             for (int j = 0; j < items.size(); ++j)
                                 items[j]->setChecked(j == i);
                             run.setCkperiod(seconds);
                             machreset();
                         });
    }
    return menu;
}

} // namespace zanto
