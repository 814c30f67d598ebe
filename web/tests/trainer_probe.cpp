// Drives a desktop trainer window, offscreen, through its controls and prints what it shows
// after each action, so that the page's browser tests compare the page with the desktop:
//   trainer_probe ALU < actions
// Each action line is "click NAME", "tick NAME 0|1", "ok" (closes the open message box), "type NAME TEXT" (the box's text replaced,
// key by key) or "wait MS"; each output line is JSON
// {"lamps":[lit],"boxes":{name:text},"lines":[lit],"selected":[..],"ticked":[..]}.
#include "common/ui/lamp.h"
#include "common/ui/path_canvas.h"
#include "common/ui/refused_text.h"
#include "trainers/alu/alu_window.h"
#include "trainers/controller/controller_window.h"
#include "trainers/counter/counter_window.h"
#include "trainers/memory/memory_window.h"
#include "trainers/port/port_window.h"
#include "trainers/register/register_window.h"
#include "common/ui/message_sink.h"
#include "web/core/json_text.h"
#include "web/core/trainer_json.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

using namespace zanto;

namespace {

// The boxes stay open until the action "ok" closes one.
RecordingMessageSink &messages()
{
    static RecordingMessageSink sink;
    sink.autoClose = false;
    return sink;
}

std::unique_ptr<QWidget> makeWindow(const std::string &program)
{
    if (program == "CONTROL")
        return std::make_unique<ControllerWindow>();
    if (program == "REG")
        return std::make_unique<RegisterWindow>(messages());
    if (program == "ALU")
        return std::make_unique<alu::AluWindow>();
    if (program == "TRAVI")
        return std::make_unique<CounterWindow>();
    if (program == "MEMORY")
        return std::make_unique<memory::MemoryWindow>();
    if (program == "GELBO")
        return std::make_unique<PortWindow>();
    return nullptr;
}

const trainer::Layout *layoutOf(const std::string &program)
{
    const std::unique_ptr<trainer::TrainerPanel> panel = web::makeTrainer(program);
    return panel ? &panel->layout() : nullptr;
}

std::string names(const std::vector<std::string> &list)
{
    std::string out = "[";
    for (const std::string &name : list) {
        if (out.size() > 1)
            out += ',';
        web::appendJsonString(out, name);
    }
    return out + "]";
}

std::string openMessage()
{
    std::string out;
    web::appendJsonString(out, messages().openCount() ? messages().records.back().text.toStdString()
                                                      : std::string());
    return out;
}

std::string shown(const trainer::TrainerWindow &w, const trainer::Layout &layout)
{
    std::vector<std::string> lamps, selected, ticked, lines, disabled, readOnly, litLabels, alarm;
    std::string boxes, refused;
    for (const trainer::PlacedControl &c : trainer::placedControls(layout)) {
        const QString name = QString::fromStdString(c.name);
        if (Lamp *lamp = w.lamp(name); lamp && lamp->isLit())
            lamps.push_back(c.name);
        if (QLineEdit *box = w.textBox(name)) {
            boxes += boxes.empty() ? "" : ",";
            web::appendJsonString(boxes, c.name);
            boxes += ':';
            web::appendJsonString(boxes, box->text().toStdString());
        }
        if (QPushButton *button = w.button(name);
            button && trainer::TrainerWindow::isSelected(button))
            selected.push_back(c.name);
        if (auto *box = qobject_cast<QAbstractButton *>(w.control(name));
            box && box->isCheckable() && box->isChecked())
            ticked.push_back(c.name);
        if (QLineEdit *box = w.textBox(name); box && box->isReadOnly() && c.kind == trainer::Kind::TextBox)
            readOnly.push_back(c.name);
        if (QLineEdit *box = w.textBox(name); box && isShownRefused(box)) {
            refused += refused.empty() ? "" : ",";
            web::appendJsonString(refused, c.name);
            refused += ':';
            web::appendJsonString(refused, box->toolTip().toStdString());
        }
        if (QWidget *control = w.control(name); control && !control->isEnabled())
            disabled.push_back(c.name);
    }
    for (const trainer::Line &line : layout.lines)
        if (w.isLineLit(QString::fromLatin1(line.name)))
            lines.push_back(line.name);
    std::sort(lamps.begin(), lamps.end());
    std::sort(lines.begin(), lines.end());
    std::sort(selected.begin(), selected.end());
    std::sort(ticked.begin(), ticked.end());
    std::sort(disabled.begin(), disabled.end());
    return "{\"lamps\":" + names(lamps) + ",\"boxes\":{" + boxes + "},\"lines\":" + names(lines) +
           ",\"selected\":" + names(selected) + ",\"ticked\":" + names(ticked) +
           ",\"disabled\":" + names(disabled) + ",\"readOnly\":" + names(readOnly) +
           ",\"refused\":{" + refused + "},\"message\":" + openMessage() +
           ",\"litLabels\":" + names(litLabels) + ",\"alarm\":" + names(alarm) + "}";
}

// The controller's window is a drawing of its own: its buttons and captions coloured, its wires
// lit on its canvas.
std::string shownController(const ControllerWindow &w, const trainer::Layout &layout)
{
    std::vector<std::string> lamps, selected, ticked, lines, disabled, readOnly, litLabels, alarm;
    std::string boxes, refused;
    for (const trainer::PlacedControl &c : trainer::placedControls(layout)) {
        const QString name = QString::fromStdString(c.name);
        if (auto *b = w.findChild<QPushButton *>(name)) {
            const QColor colour = b->palette().color(QPalette::Button);
            if (colour == ControllerWindow::activeColour())
                selected.push_back(c.name);
            if (colour == ControllerWindow::stopColour())
                alarm.push_back(c.name);
        } else if (auto *label = w.findChild<QLabel *>(name); label && c.name.starts_with("Label4_")) {
            if (label->palette().color(QPalette::WindowText) == ControllerWindow::activeColour())
                litLabels.push_back(c.name);
        } else if (auto *box = w.findChild<QCheckBox *>(name); box && box->isChecked()) {
            ticked.push_back(c.name);
        } else if (auto *text = w.findChild<QLineEdit *>(name)) {
            boxes += boxes.empty() ? "" : ",";
            web::appendJsonString(boxes, c.name);
            boxes += ':';
            web::appendJsonString(boxes, text->text().toStdString());
            if (text->isReadOnly())
                readOnly.push_back(c.name);
        }
    }
    for (const trainer::Line &line : layout.lines)
        if (w.canvas()->isLit(QString::fromStdString(line.name)))
            lines.push_back(line.name);
    for (auto *list : {&selected, &ticked, &lines, &readOnly, &litLabels, &alarm})
        std::sort(list->begin(), list->end());
    return "{\"lamps\":[],\"boxes\":{" + boxes + "},\"lines\":" + names(lines) +
           ",\"selected\":" + names(selected) + ",\"ticked\":" + names(ticked) +
           ",\"disabled\":[],\"readOnly\":" + names(readOnly) + ",\"refused\":{},\"message\":" +
           openMessage() + ",\"litLabels\":" + names(litLabels) + ",\"alarm\":" + names(alarm) +
           "}";
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string program = argc > 1 ? argv[1] : "";
    std::unique_ptr<QWidget> shownWindow = makeWindow(program);
    const trainer::Layout *layout = layoutOf(program);
    auto *window = dynamic_cast<trainer::TrainerWindow *>(shownWindow.get());
    auto *controller = dynamic_cast<ControllerWindow *>(shownWindow.get());
    if ((!window && !controller) || !layout) {
        std::cerr << "trainer_probe: no trainer " << program << "\n";
        return 2;
    }
    shownWindow->show();
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string action, name;
        words >> action >> name;
        const QString control = QString::fromStdString(name);
        if (controller) {
            if (action == "click")
                if (auto *b = controller->findChild<QPushButton *>(control))
                    b->click();
            if (action == "tick") {
                int on = 0;
                words >> on;
                if (auto *b = controller->findChild<QCheckBox *>(control); b && b->isChecked() != (on != 0))
                    b->click();
            }
            std::cout << shownController(*controller, *layout) << std::endl;
            continue;
        }
        if (action == "click" && window->button(control)) {
            window->button(control)->click();
        } else if (auto *option = qobject_cast<QRadioButton *>(window->control(control));
                   action == "click" && option) {
            option->click();
        } else if (action == "tick" && window->checkBox(control)) {
            int on = 0;
            words >> on;
            if (window->checkBox(control)->isChecked() != (on != 0))
                window->checkBox(control)->click();
        } else if (action == "type" && window->textBox(control)) {
            std::string text;
            words >> text;
            QLineEdit *box = window->textBox(control);
            box->setFocus();
            box->selectAll();
            if (text.empty())
                QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, QString::fromStdString(text));
        } else if (action == "ok") {
            messages().closeNext();
        } else if (action == "wait") {
            QTest::qWait(std::stoi(name));
        }
        std::cout << shown(*window, *layout) << std::endl;
    }
    return 0;
}
