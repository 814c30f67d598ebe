#include "simulator/windows/main_menu_bar.h"

#include "common/ui/language.h"
#include "simulator/run/run_controls.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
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

    QMenu *file =
        named(bar->addMenu(QCoreApplication::translate("Simulator", "ファイル (&F)  ")), "M_file");
    item(file, "H_new",
         compact ? QCoreApplication::translate("Simulator", "新規　機械語入力")
                 : QCoreApplication::translate("Simulator", "新規 機械語入力 "),
         QKeySequence(Qt::CTRL | Qt::Key_H));
    item(file, "H_open", QCoreApplication::translate("Simulator", "機械語の読込・保存"),
         QKeySequence(Qt::CTRL | Qt::Key_S));
    item(file, "M_print", QStringLiteral("Print HEX"), QKeySequence(Qt::CTRL | Qt::Key_P))
        ->setEnabled(false);
    file->addSeparator();
    QObject::connect(item(file, "M_quit", QCoreApplication::translate("Simulator", "終了"),
                          QKeySequence(Qt::CTRL | Qt::Key_Q)),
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

    QMenu *assembler =
        named(bar->addMenu(QCoreApplication::translate("Simulator", "アセンブラ (&A)  ")), "M_asm");
    item(assembler, "A_asm", QCoreApplication::translate("Simulator", "アセンブル"),
         QKeySequence(Qt::Key_F6));
    item(assembler, "A_new", QCoreApplication::translate("Simulator", "新規入力"));
    item(assembler, "A_edit", QCoreApplication::translate("Simulator", "編集"));
    item(assembler, "A_srcedit", QCoreApplication::translate("Simulator", "ソースエディタ"),
         QKeySequence(Qt::Key_F9));

    QMenu *parts =
        named(bar->addMenu(QCoreApplication::translate("Simulator", "パーツ (&P)  ")), "M_parts");
    item(parts, "P_alu",
         compact ? QCoreApplication::translate("Simulator", "算術論理演算装置(ALU)")
                 : QCoreApplication::translate("Simulator", "算術論理演算ユニット(ALU)"));
    item(parts, "P_reg", QCoreApplication::translate("Simulator", "レジスタ"));
    item(parts, "P_pc",
         QCoreApplication::translate("Simulator", "プログラムカウンタ，命令レジスタ"));
    item(parts, "P_mem", QCoreApplication::translate("Simulator", "メインメモリ"));
    item(parts, "P_con", QCoreApplication::translate("Simulator", "コントローラ"));
    item(parts, "P_port", QCoreApplication::translate("Simulator", "I/O ポート"));
    parts->addSeparator();
    item(parts, "P_io", QCoreApplication::translate("Simulator", "I/O パーツ呼出"));

    QMenu *option = named(
        bar->addMenu(QCoreApplication::translate("Simulator", "オプション (&O)  ")), "M_option");
    item(option, "R_size", QCoreApplication::translate("Simulator", "サイズ変更"),
         QKeySequence(Qt::Key_F5));
    addClockSpeedMenu(option, run, machreset);
    QMenu *external =
        named(option->addMenu(QCoreApplication::translate("Simulator", "外部入出力")), "O_ext");
    // The port controller moves the check mark and sets Extio when one is chosen.
    for (QAction *action :
         {item(external, "O_en", QCoreApplication::translate("Simulator", "許可する")),
          item(external, "O_disen", QCoreApplication::translate("Simulator", "許可しない"))})
        action->setCheckable(true);
    external->findChild<QAction *>(QStringLiteral("O_disen"))->setChecked(true);
    // The other language, named in itself; served by the language switch (language_switch.h).
    option->addSeparator();
    item(option, "O_lang",
         currentLanguage() == Language::English ? QStringLiteral("日本語")
                                                : QStringLiteral("English"));

    QMenu *exercise =
        named(bar->addMenu(QCoreApplication::translate("Simulator", "課題")), "M_exercise");
    item(exercise, "X_open", QCoreApplication::translate("Simulator", "課題を開く..."));
    item(exercise, "X_grade", QCoreApplication::translate("Simulator", "採点"),
         QKeySequence(Qt::Key_F8));
}

void closeEveryOtherWindow(QWidget &window)
{
    for (QWidget *other : QApplication::topLevelWidgets())
        if (other != &window && other->isWindow())
            other->close();
}

} // namespace zanto
