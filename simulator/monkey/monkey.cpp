#include "simulator/monkey/monkey.h"

#include "common/ui/file_lists.h"
#include "simulator/monkey/confinement.h"
#include "simulator/monkey/watchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmapCache>
#include <QTimer>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <cstdio>

#include <malloc.h>

namespace zanto::monkey {

namespace {

// A progress line after this many events.
constexpr long kProgressEvery = 500;
// How long the monkey's loop may stand in a nested event loop, in answer times: a few seconds.
constexpr int kRoundLimitAnswers = 5;

// Keys a student presses: the menu keys, moving between controls, answering, and keys that edit.
const Qt::Key kKeys[] = {
    Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7,
    Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space,
    Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
    Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown,
};

// What typed text is made of: hex digits, mnemonics, labels, the separators of a source line and
// full-width and Japanese letters. No "/": a typed name must not lead out of the scratch folder.
const QString kTypedLetters = QStringLiteral(
    "0123456789ABCDEFabcdefHhLDSTADSBJPJZJCHLTNOP :;,.-+*#'\"()_=?!\\"
    "ラベル合計　０１２ＡＢあいう漢字");

QString describeWidget(const QWidget *widget)
{
    const QString name = widget->objectName().isEmpty() ? QStringLiteral("(unnamed)")
                                                        : widget->objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()), name);
}

bool isNamedControl(const QWidget *widget)
{
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// A key click sent as its press and its release: the press may close and delete the window, and
// a release sent after it to the window that is gone would crash the monkey, not the program.
template <class Key>
void clickKey(QWindow *window, Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointer<QWindow> target = window;
    QTest::keyPress(target, key, modifiers);
    if (target)
        QTest::keyRelease(target, key, modifiers);
}

bool closesTheProgram(const QWidget *control)
{
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button)
        return false;
    const QString text = button->text().remove(QLatin1Char('&')).trimmed();
    return text == QStringLiteral("閉じる") || text == QStringLiteral("終了");
}

} // namespace

Monkey::Monkey(const ProgramKind &kind, ProgramEnvironment &environment, const Scratch &scratch,
               Options options)
    : m_kind(kind), m_environment(environment), m_scratch(scratch), m_options(options),
      m_random(options.seed)
{
}

Monkey::~Monkey() = default;

Monkey::Report Monkey::run()
{
    // A nested event loop (a context menu opened with exec(), a drag of selected text) keeps
    // the window answering but holds the event that opened it until the student ends it; one
    // that outlives a few seconds, opened by the monkey or by the program, fails the run.
    Watchdog watchdog(m_options.answerMs, kRoundLimitAnswers * m_options.answerMs);
    QTimer nested;
    nested.setInterval(100);
    QObject::connect(&nested, &QTimer::timeout, [this] { leaveNestedLoop(); });
    nested.start();

    m_program = m_kind.make(m_environment);
    QTest::qWait(50);
    sampleMemory(0);
    watchdog.roundEnded();
    QElapsedTimer clock;
    clock.start();
    for (m_index = 1; m_index <= m_options.events; ++m_index) {
        step(m_index);
        watchdog.beat();
        if (m_index % m_options.sampleEvery == 0)
            sampleMemory(m_index);
        watchdog.roundEnded();
        // A run that is slow everywhere shows how far it got, where a hang would print nothing.
        if (m_index % kProgressEvery == 0)
            std::printf("monkey: %s: %ld of %ld events, %.1f s, heap in use %.2f MB\n",
                        qPrintable(m_kind.name), m_index, m_options.events,
                        clock.elapsed() / 1000.0, m_report.heap.at(m_index) / 1048576.0);
    }
    describe(QStringLiteral("closing the program"));
    m_report.phases += m_program->phases();
    m_program.reset();
    QTest::qWait(20);
    m_report.longestAnswerMs = watchdog.longestGapMs();
    m_report.events = m_options.events;
    return m_report;
}

// Ends a loop that an event has opened and not left for a while, as the student would: Escape
// to the popup or box in front, else a release of the mouse buttons (which ends a drag) and
// Escape to the window with the focus.
void Monkey::leaveNestedLoop()
{
    if (!m_acting || m_leaving || m_actionClock.elapsed() < 400)
        return;
    m_leaving = true;
    ++m_report.nestedLoopsLeft;
    if (m_options.trace)
        std::fprintf(stderr, "monkey: leaving a nested loop\n");
    QWidget *front = QApplication::activePopupWidget();
    if (!front)
        front = QApplication::activeModalWidget();
    if (front && front->windowHandle()) {
        clickKey(front->windowHandle(), Qt::Key_Escape);
    } else if (QWindow *focus = QGuiApplication::focusWindow()) {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseRelease(focus, button, {}, QPoint(1, 1));
        clickKey(focus, Qt::Key_Escape);
    }
    m_actionClock.restart();
    m_leaving = false;
}

void Monkey::describe(const QString &what)
{
    const QByteArray text = QStringLiteral("%1 seed %2 event %3: %4")
                                .arg(m_kind.name)
                                .arg(m_options.seed)
                                .arg(m_index)
                                .arg(what)
                                .toUtf8();
    setContext(text.constData());
    if (m_options.trace)
        std::fprintf(stderr, "monkey: %s\n", text.constData());
}

void Monkey::step(long index)
{
    Q_UNUSED(index);
    if (!m_program->alive()) {
        describe(QStringLiteral("building the program again after it was closed"));
        m_report.phases += m_program->phases();
        m_program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_program = m_kind.make(m_environment);
        ++m_report.restarts;
    }

    m_acting = true;
    m_actionClock.start();
    if (!answerPopup() && !answerBox()) {
        const QList<QWidget *> windows = visibleWindows();
        if (!windows.isEmpty())
            act(windows.at(below(static_cast<int>(windows.size()))));
    }
    m_acting = false;
    QCoreApplication::processEvents();
    confineFileWindows();
}

QList<QWidget *> Monkey::visibleWindows() const
{
    QList<QWidget *> out;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && widget->windowHandle() && type != Qt::Popup &&
            type != Qt::ToolTip)
            out << widget;
    }
    return out;
}

// A popup menu or list takes every click while it is open; the student picks from it, or
// leaves it with a key or a click elsewhere.
bool Monkey::answerPopup()
{
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup || !popup->windowHandle())
        return false;
    if (chance(0.12)) {
        const Qt::Key key = chance(0.5) ? Qt::Key_Escape : kKeys[below(std::size(kKeys))];
        describe(QStringLiteral("key %1 in the popup %2").arg(key).arg(describeWidget(popup)));
        clickKey(popup->windowHandle(), key);
        return true;
    }
    if (auto *menu = qobject_cast<QMenu *>(popup)) {
        QList<QAction *> items;
        for (QAction *action : menu->actions())
            if (action->isVisible() && !action->isSeparator() &&
                !menu->actionGeometry(action).isEmpty())
                items << action;
        if (!items.isEmpty()) {
            QAction *item = items.at(below(static_cast<int>(items.size())));
            describe(QStringLiteral("menu item %1 \"%2\"").arg(item->objectName(), item->text()));
            click({popup, pointIn(menu->actionGeometry(item)), item->objectName()},
                  Qt::LeftButton, {}, false);
            return true;
        }
    }
    describe(QStringLiteral("click in the popup %1").arg(describeWidget(popup)));
    click({popup, pointIn(popup->rect()), {}}, Qt::LeftButton, {}, false);
    return true;
}

// Boxes are answered most of the time as they come up; now and then one is left open for a few
// events while the student goes on in the other windows.
bool Monkey::answerBox()
{
    QMessageBox *box = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *candidate = qobject_cast<QMessageBox *>(widget); candidate && candidate->isVisible())
            box = candidate;
    if (!box || !box->windowHandle() || chance(0.3))
        return false;
    ++m_report.boxesAnswered;
    const QList<QAbstractButton *> buttons = box->findChildren<QAbstractButton *>();
    if (!buttons.isEmpty() && chance(0.6)) {
        QAbstractButton *button = buttons.at(below(static_cast<int>(buttons.size())));
        if (button->isVisible()) {
            describe(QStringLiteral("answering the box \"%1\" with %2")
                         .arg(box->text().left(60), button->text()));
            const QRect area(button->mapTo(box, QPoint()), button->size());
            click({box, pointIn(area), button->text()}, Qt::LeftButton, {}, false);
            return true;
        }
    }
    const Qt::Key key = std::array{Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space}[below(3)];
    describe(QStringLiteral("answering the box \"%1\" with key %2").arg(box->text().left(60)).arg(key));
    clickKey(box->windowHandle(), key);
    return true;
}

void Monkey::act(QWidget *window)
{
    const int roll = below(1000);
    if (roll < 420) {
        const Qt::KeyboardModifiers modifiers = chance(0.06)   ? Qt::ShiftModifier
                                                : chance(0.03) ? Qt::ControlModifier
                                                               : Qt::NoModifier;
        click(controlTarget(window), Qt::LeftButton, modifiers, false);
    } else if (roll < 500) {
        click(controlTarget(window), Qt::LeftButton, {}, true);
    } else if (roll < 530) {
        click(controlTarget(window), chance(0.7) ? Qt::RightButton : Qt::MiddleButton, {}, false);
    } else if (roll < 570) {
        click({window, pointIn(window->rect()), QStringLiteral("(anywhere)")}, Qt::LeftButton, {},
              false);
    } else if (roll < 600) {
        drag(window);
    } else if (roll < 680) {
        openMenu(window);
    } else if (roll < 880) {
        pressKey(window);
    } else if (roll < 960) {
        typeText(window);
    } else if (roll < 996) {
        const int ms = 5 + below(150);
        describe(QStringLiteral("waiting %1 ms").arg(ms));
        QTest::qWait(ms);
    } else {
        describe(QStringLiteral("closing the window %1").arg(describeWidget(window)));
        window->close();
    }
}

Monkey::Target Monkey::controlTarget(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *child : window->findChildren<QWidget *>())
        if (child->window() == window && child->isVisible() && isNamedControl(child) &&
            !child->rect().isEmpty())
            controls << child;
    if (controls.isEmpty())
        return {window, pointIn(window->rect()), describeWidget(window)};
    QWidget *control = controls.at(below(static_cast<int>(controls.size())));
    // A student closes a window now and then, not every few dozen clicks: most of the time a
    // button that closes the program is passed over for another control.
    if (closesTheProgram(control) && chance(0.75))
        control = controls.at(below(static_cast<int>(controls.size())));
    const QRect area(control->mapTo(window, QPoint()), control->size());
    return {window, pointIn(area & window->rect()), describeWidget(control)};
}

QPoint Monkey::pointIn(const QRect &rect)
{
    if (rect.isEmpty())
        return rect.topLeft();
    return {rect.left() + below(rect.width()), rect.top() + below(rect.height())};
}

void Monkey::click(const Target &target, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                   bool twice)
{
    describe(QStringLiteral("%1 %2 at %3,%4 in %5")
                 .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"))
                 .arg(button == Qt::LeftButton ? QString() : QStringLiteral("(button %1)").arg(button))
                 .arg(target.at.x())
                 .arg(target.at.y())
                 .arg(target.name + QStringLiteral(" of ") + describeWidget(target.window)));
    QPointer<QWindow> window = target.window->windowHandle();
    if (!window)
        return;
    if (twice)
        QTest::mouseDClick(window, button, modifiers, target.at);
    else
        QTest::mouseClick(window, button, modifiers, target.at);
}

// A press, a move and a release elsewhere: a held pad key, a button left with the button down.
void Monkey::drag(QWidget *window)
{
    const Target from = controlTarget(window);
    const QPoint to = pointIn(window->rect());
    describe(QStringLiteral("drag from %1 at %2,%3 to %4,%5")
                 .arg(from.name)
                 .arg(from.at.x())
                 .arg(from.at.y())
                 .arg(to.x())
                 .arg(to.y()));
    QPointer<QWindow> handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from.at);
    if (handle)
        QTest::mouseMove(handle, to);
    if (chance(0.3))
        QTest::qWait(below(80));
    if (handle)
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
}

void Monkey::openMenu(QWidget *window)
{
    auto *bar = window->findChild<QMenuBar *>();
    QList<QAction *> menus;
    if (bar)
        for (QAction *action : bar->actions())
            if (action->isVisible() && !bar->actionGeometry(action).isEmpty())
                menus << action;
    if (menus.isEmpty()) {
        pressKey(window);
        return;
    }
    QAction *menu = menus.at(below(static_cast<int>(menus.size())));
    const QRect area(bar->mapTo(window, bar->actionGeometry(menu).topLeft()),
                     bar->actionGeometry(menu).size());
    click({window, pointIn(area), QStringLiteral("menu \"%1\"").arg(menu->text())}, Qt::LeftButton,
          {}, false);
}

void Monkey::pressKey(QWidget *window)
{
    Qt::KeyboardModifiers modifiers;
    if (chance(0.05))
        modifiers |= Qt::ControlModifier;
    if (chance(0.05))
        modifiers |= Qt::AltModifier;
    if (chance(0.05))
        modifiers |= Qt::ShiftModifier;
    window->activateWindow();
    QPointer<QWindow> handle = window->windowHandle();
    const int roll = below(100);
    if (roll < 55) {
        const Qt::Key key = kKeys[below(std::size(kKeys))];
        describe(QStringLiteral("key %1 (modifiers %2) in %3")
                     .arg(QKeySequence(key).toString())
                     .arg(modifiers.toInt())
                     .arg(describeWidget(window)));
        clickKey(handle, key, modifiers);
    } else {
        // A digit or a letter, as a key of its own (with Alt it opens a menu by its mnemonic).
        const char key = roll < 75 ? char('0' + below(10)) : char('a' + below(26));
        describe(QStringLiteral("key %1 (modifiers %2) in %3")
                     .arg(QLatin1Char(key))
                     .arg(modifiers.toInt())
                     .arg(describeWidget(window)));
        clickKey(handle, key, modifiers);
    }
}

void Monkey::typeText(QWidget *window)
{
    QString text;
    const int length = 1 + below(12);
    for (int i = 0; i < length; ++i)
        text += kTypedLetters.at(below(static_cast<int>(kTypedLetters.size())));
    QWidget *focus = window->focusWidget();
    describe(QStringLiteral("typing \"%1\" into %2")
                 .arg(text, focus ? describeWidget(focus) : describeWidget(window)));
    window->activateWindow();
    QPointer<QWindow> handle = window->windowHandle();
    for (const QChar letter : text) {
        if (!handle)
            return;
        const ushort code = letter.toUpper().unicode();
        const Qt::Key key = code < 0x80 ? Qt::Key(code) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, handle, key, QString(letter), Qt::NoModifier);
        if (handle)
            QTest::sendKeyEvent(QTest::Release, handle, key, QString(letter), Qt::NoModifier);
    }
}

// Puts a file window that has left the scratch folder back into it, and keeps the drive lists to
// the scratch folder and its "usb" folder. Qt's own file dialogs (the editor's and the exercise
// menu's) go back too: left to wander, they list system folders of thousands of files and make
// new folders and files wherever the user running the monkey may write.
void Monkey::confineFileWindows()
{
    const QString root = m_scratch.path();
    const QStringList drives{root, root + QStringLiteral("/usb")};
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (DriveList *list : window->findChildren<DriveList *>())
            if (list->drives() != drives)
                list->setDrives(drives);
        for (FolderList *list : window->findChildren<FolderList *>())
            if (!m_scratch.contains(list->folder())) {
                list->setFolder(root);
                ++m_report.folderReturns;
            }
        QList<QFileDialog *> dialogs = window->findChildren<QFileDialog *>();
        if (auto *dialog = qobject_cast<QFileDialog *>(window))
            dialogs << dialog;
        for (QFileDialog *dialog : dialogs)
            if (dialog->isVisible() && !m_scratch.contains(dialog->directory().absolutePath())) {
                dialog->setDirectory(root);
                ++m_report.folderReturns;
            }
    }
}

void Monkey::sampleMemory(long events)
{
    // The style keeps the bevels and gradients it has drawn in Qt's pixmap cache, up to 10 MB of
    // them, and the diagram's buttons come in many sizes and colours: emptied before a reading,
    // the cache shows as what it is, not as growth. Freed memory the allocator still holds says
    // nothing about a leak either.
    if (!m_options.keepPixmapCache)
        QPixmapCache::clear();
    malloc_trim(0);
    m_report.resident.add(events, residentBytes());
    m_report.heap.add(events, heapBytes());
    if (m_options.trace)
        std::fprintf(stderr, "monkey: memory after %ld events: %zu kB resident, %zu kB heap\n",
                     events, residentBytes() / 1024, heapBytes() / 1024);
}

} // namespace zanto::monkey
