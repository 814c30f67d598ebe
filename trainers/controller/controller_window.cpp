#include "trainers/controller/controller_window.h"

#include "common/ui/look.h"
#include "common/ui/path_canvas.h"
#include "trainers/controller/controller_diagram.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace zanto {

namespace {

QRect qRect(const controller_diagram::Rect &r) {
    return QRect(r.x, r.y, r.width, r.height);
}

QString qText(const std::string &text) {
    return QString::fromStdString(text);
}

void setTextColour(QLabel *label, const QColor &colour) {
    QPalette palette = label->palette();
    if (palette.color(QPalette::WindowText) == colour)
        return;
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

ControllerWindow::ControllerWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QCoreApplication::translate("Trainer", "コントローラ"));
    setFont(diagramFont(12));
    buildDrawing();
    setFixedSize(controller_diagram::kClientSize.width, controller_diagram::kClientSize.height);
    // The program starts as a reset does.
    Command13_Click();
}

void ControllerWindow::buildDrawing() {
    using namespace controller_diagram;
    m_canvas = new PathCanvas(this);
    m_canvas->setObjectName(QStringLiteral("Diagram"));
    m_canvas->setGeometry(0, 0, kClientSize.width, kClientSize.height);
    m_canvas->setAutoFillBackground(true);
    m_canvas->setIdleColor(QApplication::palette().color(QPalette::WindowText));

    std::vector<CanvasLine> lines;
    for (const Segment &s : segments()) {
        m_wireLines[qText(s.wire)] << static_cast<int>(lines.size());
        lines.push_back({qText(s.name), QLineF(s.line.x1, s.line.y1, s.line.x2, s.line.y2), s.width});
    }
    m_canvas->setLines(std::move(lines));
    m_canvas->setFrames({{QStringLiteral("Rom"), qRect(romFrame())}});

    const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
    for (const Control &control : controls()) {
        // The table's texts as the toolkit's.
        const struct {
            QString name, text;
            Kind kind;
            QRect rect;
            Qt::Alignment alignment;
        } c{qText(control.name), qText(control.text), control.kind, qRect(control.rect),
            control.alignment == Align::Right ? Qt::AlignRight | Qt::AlignVCenter
                                              : Qt::AlignLeft | Qt::AlignVCenter};
        QWidget *widget = nullptr;
        switch (c.kind) {
        case Kind::Frame:
            widget = new QGroupBox(c.text, m_canvas);
            break;
        case Kind::Box: {
            auto *box = new QLabel(c.text, m_canvas);
            box->setFrameStyle(QFrame::Box | QFrame::Plain);
            const bool gate = c.text == QLatin1String("NOT");
            box->setAlignment(gate ? Qt::AlignCenter : Qt::AlignHCenter | Qt::AlignTop);
            if (gate)
                box->setFont(diagramFont(10));
            box->setMargin(gate ? 0 : 4);
            widget = box;
            break;
        }
        case Kind::Caption:
        case Kind::Digit: {
            auto *label = new QLabel(c.text, m_canvas);
            label->setAlignment(c.alignment);
            if (c.kind == Kind::Digit)
                label->setFont(diagramFont(10));
            widget = label;
            break;
        }
        case Kind::Check: {
            auto *box = new QCheckBox(m_canvas);
            widget = box;
            if (c.name == QLatin1String("Check2")) {
                m_carry = box;
                connect(box, &QCheckBox::toggled, this, [this](bool on) {
                    m_model.setCarry(on);
                    showPicture();
                });
            } else if (c.name == QLatin1String("Check3")) {
                m_zero = box;
                connect(box, &QCheckBox::toggled, this, [this](bool on) {
                    m_model.setZero(on);
                    showPicture();
                });
            } else {
                const int i = c.name.section(QLatin1Char('_'), 1).toInt();
                m_bits[i] = box;
                connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
                    m_model.setInstructionBit(i, on);
                    showPicture();
                });
            }
            break;
        }
        case Kind::StateText: {
            auto *text = new QLineEdit(c.text, m_canvas);
            text->setReadOnly(true);
            text->setFocusPolicy(Qt::NoFocus);
            text->setAlignment(Qt::AlignCenter);
            (c.name == QLatin1String("Text1") ? m_text1 : m_text3) = text;
            widget = text;
            break;
        }
        case Kind::Output:
        case Kind::RomRow: {
            auto *button = new QPushButton(c.text, m_canvas);
            button->setFocusPolicy(Qt::NoFocus);
            m_buttons.insert(c.name, button);
            widget = button;
            break;
        }
        case Kind::Signal: {
            auto *label = new QLabel(c.text, m_canvas);
            setTextColour(label, buttonText);
            m_labels.insert(c.name, label);
            widget = label;
            break;
        }
        case Kind::Button: {
            auto *button = new QPushButton(c.text, m_canvas);
            if (c.name == QLatin1String("Command9"))
                connect(button, &QPushButton::clicked, this, &ControllerWindow::Command9_Click);
            else if (c.name == QLatin1String("Command13"))
                connect(button, &QPushButton::clicked, this, &ControllerWindow::Command13_Click);
            else
                connect(button, &QPushButton::clicked, this, &QWidget::close);
            widget = button;
            break;
        }
        }
        if (!c.name.isEmpty())
            widget->setObjectName(c.name);
        widget->setGeometry(c.rect);
    }
}

void ControllerWindow::Command9_Click() {
    m_model.clock();
    showPicture();
}

void ControllerWindow::Command13_Click() {
    m_model.reset();
    syncCheckBoxes();
    showPicture();
}

void ControllerWindow::syncCheckBoxes() {
    // The model has cleared its inputs itself; the boxes only follow.
    for (int i = 0; i < 8; ++i) {
        const QSignalBlocker block(m_bits[i]);
        m_bits[i]->setChecked(m_model.instructionBit(i));
    }
    const QSignalBlocker blockCarry(m_carry);
    m_carry->setChecked(m_model.carry());
    const QSignalBlocker blockZero(m_zero);
    m_zero->setChecked(m_model.zero());
}

void ControllerWindow::showPicture() {
    const controller::Picture &picture = m_model.picture();
    for (auto it = m_wireLines.cbegin(); it != m_wireLines.cend(); ++it) {
        const bool lit = picture.wires.count(it.key().toStdString()) > 0;
        for (int index : it.value())
            m_canvas->setLineLit(index, lit);
    }

    const QPalette system = QApplication::palette();
    const QColor face = system.color(QPalette::Button);
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        QColor colour = picture.buttons.count(it.key().toStdString()) ? activeColour() : face;
        if (it.key() == QStringLiteral("Command2_%1").arg(controller::kStopOutput))
            colour = picture.stopRed ? stopColour() : face;
        setButtonColour(it.value(), colour);
    }
    const QColor buttonText = system.color(QPalette::ButtonText);
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
        setTextColour(it.value(),
                      picture.labels.count(it.key().toStdString()) ? activeColour() : buttonText);

    m_text1->setText(QString::fromStdString(picture.text1));
    m_text3->setText(QString::fromStdString(picture.text3));
}

} // namespace zanto
