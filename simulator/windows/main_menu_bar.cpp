#include "simulator/windows/main_menu_bar.h"

#include "simulator/run/run_controls.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace zanto {

namespace {

QAction *item(QMenu *menu, const char *name, const QString &caption, const QKeySequence &key = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    return action;
}

QMenu *named(QMenu *menu, const char *name)
{
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

void buildMainMenuBar(QMainWindow &window, RunController &run, std::function<void()> machreset,
                      MenuBarVariant variant)
{
    const bool compact = variant == MenuBarVariant::Compact;
    QMenuBar *bar = window.menuBar();

    QMenu *file = named(bar->addMenu(QStringLiteral("ファイル (&F)  ")), "M_file");
    item(file, "H_new",
         compact ? QStringLiteral("新規　機械語入力") : QStringLiteral("新規 機械語入力 "),
         QKeySequence(Qt::CTRL | Qt::Key_H));
    item(file, "H_open", QStringLiteral("機械語の読込・保存"), QKeySequence(Qt::CTRL | Qt::Key_S));
    item(file, "M_print", QStringLiteral("Print HEX"), QKeySequence(Qt::CTRL | Qt::Key_P))
        ->setEnabled(false);
    file->addSeparator();
    QObject::connect(
        item(file, "M_quit", QStringLiteral("終了"), QKeySequence(Qt::CTRL | Qt::Key_Q)),
        &QAction::triggered, &window, &QWidget::close);

    QMenu *edit = named(bar->addMenu(QStringLiteral("Edit (&E)  ")), "M_edit");
    // The items themselves are switched off too, so that their keys stay with the text boxes.
    item(edit, "E_copy", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C))
        ->setEnabled(false);
    item(edit, "E_cut", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X))
        ->setEnabled(false);
    item(edit, "E_paste", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V))
        ->setEnabled(false);
    item(edit, "E_delete", QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete))
        ->setEnabled(false);
    edit->setEnabled(false);
    edit->menuAction()->setEnabled(false);

    addRunMenu(bar, run, machreset);

    QMenu *assembler = named(bar->addMenu(QStringLiteral("アセンブラ (&A)  ")), "M_asm");
    item(assembler, "A_asm", QStringLiteral("アセンブル"), QKeySequence(Qt::Key_F6));
    item(assembler, "A_new", QStringLiteral("新規入力"));
    item(assembler, "A_edit", QStringLiteral("編集"));
    item(assembler, "A_srcedit", QStringLiteral("ソースエディタ"), QKeySequence(Qt::Key_F9));

    QMenu *parts = named(bar->addMenu(QStringLiteral("パーツ (&P)  ")), "M_parts");
    item(parts, "P_alu",
         compact ? QStringLiteral("算術論理演算装置(ALU)")
                 : QStringLiteral("算術論理演算ユニット(ALU)"));
    item(parts, "P_reg", QStringLiteral("レジスタ"));
    item(parts, "P_pc", QStringLiteral("プログラムカウンタ，命令レジスタ"));
    item(parts, "P_mem", QStringLiteral("メインメモリ"));
    item(parts, "P_con", QStringLiteral("コントローラ"));
    item(parts, "P_port", QStringLiteral("I/O ポート"));
    parts->addSeparator();
    item(parts, "P_io", QStringLiteral("I/O パーツ呼出"));

    QMenu *option = named(bar->addMenu(QStringLiteral("オプション (&O)  ")), "M_option");
    item(option, "R_size", QStringLiteral("サイズ変更"), QKeySequence(Qt::Key_F5));
    addClockSpeedMenu(option, run, machreset);
    QMenu *external = named(option->addMenu(QStringLiteral("外部入出力")), "O_ext");
    // The port controller moves the check mark and sets Extio when one is chosen.
    for (QAction *action : {item(external, "O_en", QStringLiteral("許可する")),
                            item(external, "O_disen", QStringLiteral("許可しない"))})
        action->setCheckable(true);
    external->findChild<QAction *>(QStringLiteral("O_disen"))->setChecked(true);

    QMenu *exercise = named(bar->addMenu(QStringLiteral("課題")), "M_exercise");
    item(exercise, "X_open", QStringLiteral("課題を開く..."));
    item(exercise, "X_grade", QStringLiteral("採点"), QKeySequence(Qt::Key_F8));
}

void closeEveryOtherWindow(QWidget &window)
{
    for (QWidget *other : QApplication::topLevelWidgets())
        if (other != &window && other->isWindow())
            other->close();
}

} // namespace zanto
