#include "trainers/frame/trainer_window.h"

#include "common/ui/block_button.h"
#include "common/ui/hex_box.h"
#include "common/ui/lamp.h"
#include "common/ui/look.h"
#include "common/ui/message_sink.h"
#include "common/ui/path_canvas.h"
#include "common/ui/refused_text.h"
#include "trainers/frame/trainer_rules.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace zanto::trainer {

QString element(const char *prefix, int index)
{
    return QString::fromStdString(elementName(prefix, index));
}

namespace {

QRect qRect(const Rect &r)
{
    return QRect(r.x, r.y, r.width, r.height);
}

} // namespace

TrainerWindow::TrainerWindow(const Layout &layout, double waitScale, QWidget *parent)
    : QWidget(parent), m_waitScale(waitScale)
{
    setWindowTitle(QCoreApplication::translate("Trainer", layout.caption));
    setFont(diagramFont(12));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kIdleColour);
    pal.setColor(QPalette::Button, kIdleColour);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    pal.setColor(QPalette::Disabled, QPalette::Base, kIdleColour);
    pal.setColor(QPalette::Disabled, QPalette::Light, kIdleColour);
    setPalette(pal);

    m_canvas = new PathCanvas(this);
    m_canvas->setObjectName(QStringLiteral("Diagram"));
    m_canvas->setGeometry(0, 0, layout.size.width, layout.size.height);
    m_canvas->setAutoFillBackground(true);

    std::vector<CanvasLine> lines;
    for (const Line &l : layout.lines) {
        const QString name = QLatin1String(l.name);
        const QLineF shaft(l.line.x1, l.line.y1, l.line.x2, l.line.y2);
        lines.push_back({name, shaft, l.width});
        if (l.head == Head::None)
            continue;
        const auto strokes = arrowheadStrokes(shaft, l.head == Head::AtEnd);
        const QStringList heads{name + QStringLiteral(".head1"), name + QStringLiteral(".head2")};
        lines.push_back({heads[0], strokes[0]});
        lines.push_back({heads[1], strokes[1]});
        m_heads.insert(name, heads);
    }
    m_canvas->setLines(std::move(lines));
    std::vector<CanvasFrame> outlines;
    for (const Outline &o : layout.outlines)
        outlines.push_back({QLatin1String(o.name), qRect(o.rect)});
    m_canvas->setFrames(std::move(outlines));

    const std::vector<PlacedControl> placed = placedControls(layout);
    for (const PlacedControl &c : placed)
        build(c);
    // Tab goes through the window as it reads, line by line, as in the page.
    QWidget *previous = nullptr;
    for (const std::string &name : readingOrder(placed)) {
        QWidget *next = control(QString::fromStdString(name));
        if (previous && next)
            setTabOrder(previous, next);
        if (next)
            previous = next;
    }
    for (const PathGroup &group : layout.groups) {
        QStringList names;
        for (const std::string &line : group.lines)
            names << QString::fromStdString(line);
        m_groups.insert(QString::fromStdString(group.name), names);
    }

    setFixedSize(layout.size.width, layout.size.height);
}

void TrainerWindow::build(const PlacedControl &c)
{
    const QString name = QString::fromStdString(c.name);
    const QString text = c.text ? QCoreApplication::translate("Trainer", c.text) : QString();
    QWidget *widget = nullptr;
    switch (c.kind) {
    case Kind::Button: {
        auto *button = new QPushButton(text, m_canvas);
        // Grey on the trainer's grey, green when selected: flat like the lamps.
        useFlatFace(button);
        widget = button;
        break;
    }
    case Kind::Block: {
        auto *block = new BlockButton(text, m_canvas);
        block->setFocusPolicy(Qt::NoFocus);
        widget = block;
        break;
    }
    case Kind::Caption: {
        auto *label = new QLabel(text, m_canvas);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setIndent(2);
        widget = label;
        break;
    }
    case Kind::Label:
        widget = new QLabel(text, m_canvas);
        break;
    case Kind::Title: {
        auto *label = new QLabel(text, m_canvas);
        QFont font = diagramFont(18);
        font.setBold(true);
        label->setFont(font);
        widget = label;
        break;
    }
    case Kind::TextBox: {
        auto *box = new QLineEdit(text, m_canvas);
        box->setAlignment(Qt::AlignCenter);
        box->setTextMargins(0, 0, 0, 0);
        widget = box;
        break;
    }
    case Kind::HexBox: {
        auto *box = new HexBox(m_canvas);
        box->setFocusPolicy(Qt::NoFocus);
        if (c.text)
            box->setShownText(text);
        widget = box;
        break;
    }
    case Kind::Switch:
    case Kind::CheckBox:
        widget = new QCheckBox(text, m_canvas);
        break;
    case Kind::Lamp:
        widget = new Lamp(m_canvas);
        break;
    case Kind::Group:
        m_group = new QGroupBox(text, m_canvas);
        widget = m_group;
        break;
    case Kind::Option:
        if (m_group) {
            // In its group, so that the options exclude each other; placed where the table says.
            auto *option = new QRadioButton(text, m_group);
            option->setObjectName(name);
            option->setAccessibleName(QString::fromStdString(trainer::accessibleName(c)));
            option->setGeometry(c.rect.x - m_group->x(), c.rect.y - m_group->y(), c.rect.width,
                                c.rect.height);
            m_controls.insert(name, option);
            return;
        }
        widget = new QRadioButton(text, m_canvas);
        break;
    }
    widget->setObjectName(name);
    // The page names its elements the same way; a screen reader reads the same on both.
    widget->setAccessibleName(QString::fromStdString(trainer::accessibleName(c)));
    widget->setGeometry(qRect(c.rect));
    m_controls.insert(name, widget);
}

QPushButton *TrainerWindow::button(const QString &name) const
{
    return qobject_cast<QPushButton *>(control(name));
}

QCheckBox *TrainerWindow::checkBox(const QString &name) const
{
    return qobject_cast<QCheckBox *>(control(name));
}

QLineEdit *TrainerWindow::textBox(const QString &name) const
{
    return qobject_cast<QLineEdit *>(control(name));
}

HexBox *TrainerWindow::hexBox(const QString &name) const
{
    return qobject_cast<HexBox *>(control(name));
}

Lamp *TrainerWindow::lamp(const QString &name) const
{
    return qobject_cast<Lamp *>(control(name));
}

void TrainerWindow::setLamp(const QString &name, bool lit)
{
    if (Lamp *l = lamp(name))
        l->setLit(lit);
}

void TrainerWindow::showBits(const char *prefix, int first, int bits, unsigned value)
{
    for (int i = 0; i < bits; ++i)
        setLamp(element(prefix, first + i), bitLit(value, i));
}

void TrainerWindow::setLineLit(const QString &name, bool lit)
{
    QStringList names{name};
    names += m_heads.value(name);
    m_canvas->setLinesLit(names, lit);
}

bool TrainerWindow::isLineLit(const QString &name) const
{
    return m_canvas->isLit(name);
}

void TrainerWindow::setGroupLit(const QString &group, bool lit)
{
    for (const QString &line : m_groups.value(group))
        setLineLit(line, lit);
}

void TrainerWindow::signalIgnored()
{
    if (m_ignoredSign)
        m_ignoredSign();
    else
        QApplication::beep();
}

void TrainerWindow::setSelected(QPushButton *button, bool selected)
{
    setButtonColour(button, selected ? kSelectedColour : kIdleColour);
}

bool TrainerWindow::isSelected(const QPushButton *button)
{
    return button->palette().color(QPalette::Button) == kSelectedColour;
}

void TrainerWindow::flash(QPushButton *button, double seconds, const std::function<void()> &action)
{
    setSelected(button, true);
    button->repaint();
    action();
    Waitsec(seconds);
    setSelected(button, false);
    button->repaint();
}

void TrainerWindow::Waitsec(double seconds)
{
    // A synchronous paint of what changed so far, and of nothing else: every change asked for an
    // update, and the window's pending update request, handled here rather than by the event
    // loop, paints exactly those regions and flushes them to the window system before it
    // returns, so the student sees them during the wait. (repaint() of the whole window would
    // draw every control again at each wait of a free-running clock.)
    if (isVisible())
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    trainer::Waitsec(seconds * m_waitScale);
}

void TrainerWindow::drive(TrainerPanel *panel)
{
    m_panel = panel;
    const QString close = QString::fromStdString(panel->closeButton());
    for (const PlacedControl &c : placedControls(panel->layout())) {
        const QString name = QString::fromStdString(c.name);
        if (c.kind == Kind::Button && name == close) {
            closeOn(button(name));
        } else if (c.kind == Kind::Button) {
            connect(button(name), &QPushButton::clicked, this,
                    [this, name = c.name] { run(m_panel->click(name)); });
        } else if (c.kind == Kind::Option) {
            connect(qobject_cast<QRadioButton *>(control(name)), &QRadioButton::clicked, this,
                    [this, name = c.name] { run(m_panel->click(name)); });
        } else if (c.kind == Kind::Switch || c.kind == Kind::CheckBox) {
            connect(checkBox(name), &QCheckBox::toggled, this,
                    [this, name = c.name](bool ticked) { run(m_panel->tick(name, ticked)); });
        } else if (c.kind == Kind::TextBox) {
            // Any change of the text, the program's own too; the window's painting excepted.
            connect(textBox(name), &QLineEdit::textChanged, this,
                    [this, name = c.name](const QString &text) {
                        if (!m_painting)
                            run(m_panel->type(name, text.toStdString()));
                    });
        }
    }
    // Runs while the panel's clock does; a tick that falls due during a clock's waits fires
    // once afterwards.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(panel->timerMs());
    connect(m_timer1, &QTimer::timeout, this, [this] { run(m_panel->timerTick()); });
    paint(panel->scene());
}

void TrainerWindow::run(const Steps &steps)
{
    if (m_panel->scene().ignored != m_ignoredShown) {
        m_ignoredShown = m_panel->scene().ignored;
        signalIgnored();
    }
    for (const Step &step : steps) {
        if (step.apply)
            step.apply();
        paint(m_panel->scene());
        if (step.waitMs > 0)
            Waitsec(step.waitMs / 1000.0);
    }
    if (!m_panel->scene().message.empty() && !m_messageUp) {
        m_messageUp = true;
        QPointer<TrainerWindow> self(this);
        showMessage(QString::fromStdString(m_panel->scene().message), [self] {
            // The window may be gone by the time the box is closed.
            if (self) {
                self->m_messageUp = false;
                self->run(self->m_panel->messageClosed());
            }
        });
    }
    // The clock runs only while the panel's does; a window left alone never wakes.
    if (m_panel->timerRunning() && !m_timer1->isActive())
        m_timer1->start();
    else if (!m_panel->timerRunning())
        m_timer1->stop();
}

void TrainerWindow::showMessage(const QString &text, std::function<void()> closed)
{
    BoxMessageSink().message(this, text, {}, std::move(closed));
}

void TrainerWindow::paint(const Scene &scene)
{
    m_painting = true;
    for (const auto &[name, lit] : scene.lamps)
        setLamp(QString::fromStdString(name), lit);
    for (const auto &[name, text] : scene.boxes)
        if (QLineEdit *box = textBox(QString::fromStdString(name)))
            if (box->text() != QString::fromStdString(text))
                box->setText(QString::fromStdString(text));
    for (const auto &[name, lit] : scene.lines)
        if (isLineLit(QString::fromStdString(name)) != lit)
            setLineLit(QString::fromStdString(name), lit);
    for (const auto &[name, on] : scene.selected)
        if (QPushButton *b = button(QString::fromStdString(name)); b && isSelected(b) != on)
            setSelected(b, on);
    for (const auto &[name, off] : scene.disabled)
        if (QWidget *w = control(QString::fromStdString(name)); w && w->isEnabled() == off)
            w->setEnabled(!off);
    for (const auto &[name, on] : scene.ticked)
        if (auto *box = qobject_cast<QAbstractButton *>(control(QString::fromStdString(name)));
            box && box->isChecked() != on) {
            const QSignalBlocker quiet(box);
            box->setChecked(on);
        }
    for (const auto &[name, only] : scene.readOnly)
        if (QLineEdit *box = textBox(QString::fromStdString(name)); box && box->isReadOnly() != only) {
            box->setReadOnly(only);
            box->setFocusPolicy(only ? Qt::NoFocus : Qt::StrongFocus);
        }
    for (const auto &[name, why] : scene.refused) {
        const QString box = QString::fromStdString(name), text = QString::fromStdString(why);
        if (QLineEdit *edit = textBox(box); edit && m_refusedShown.value(box) != text) {
            m_refusedShown.insert(box, text);
            showRefusedText(edit, text);
        }
    }
    m_painting = false;
}

void TrainerWindow::closeOn(QPushButton *button)
{
    connect(button, &QPushButton::clicked, this, &QWidget::close);
}

void TrainerWindow::onSwitches(const char *prefix, int first, int last,
                               const std::function<void(int, bool)> &handler)
{
    for (int i = first; i <= last; ++i) {
        if (QCheckBox *box = checkBox(element(prefix, i)))
            connect(box, &QCheckBox::toggled, this,
                    [handler, i](bool ticked) { handler(i, ticked); });
    }
}

} // namespace zanto::trainer
