// Types into the desktop compact window's input box, offscreen, and prints what follows, so that
// the page's browser tests compare the page's compact window with the desktop's:
//   compact_probe < inputs
// Each input line is a JSON string, the box's whole text; for each the window's machine runs
// LD 1EH at the fastest clock after one port tick, and one JSON line says
// {"inport":n,"acc":"ACC box","refused":"the box's tool tip","marked":true|false}.
#include "common/ui/message_sink.h"
#include "core/machine/program_store.h"
#include "simulator/ports/port_controller.h"
#include "simulator/windows/compact_window.h"
#include "web/core/json_text.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <nlohmann/json.hpp>

#include <iostream>
#include <string>

using namespace zanto;
using zanto::web::appendJsonString;

namespace {

template <typename T> T *child(QWidget &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramStore store;
    RecordingMessageSink messages;
    messages.autoClose = true;
    CompactWindow window(store, messages);
    PortController *ports = attachPorts(window);
    window.show();
    store.Mem[0] = 0x9E; // LD 1EH
    store.Mem[1] = 0xFF;
    child<QAction>(window, "O_0")->trigger();
    QLineEdit *box = child<QLineEdit>(window, "Text16");

    for (std::string line; std::getline(std::cin, line);) {
        const nlohmann::json text = nlohmann::json::parse(line, nullptr, false);
        if (!text.is_string())
            return 2;
        // The whole text at once, as a paste puts it: no tick reads it half typed.
        box->setFocus();
        box->selectAll();
        box->insert(QString::fromStdString(text.get<std::string>()));
        QElapsedTimer waited;
        waited.start();
        while (ports->ticking() && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        for (int phase = 0; phase < 2; ++phase)
            child<QPushButton>(window, "Command14")->click();
        QApplication::processEvents();
        std::string out = "{\"inport\":" + std::to_string(window.machine().inport) + ",\"acc\":";
        appendJsonString(out, child<QLineEdit>(window, "Text18")->text().toStdString());
        out += ",\"refused\":";
        appendJsonString(out, box->toolTip().toStdString());
        out += ",\"marked\":";
        out += box->property("marked").toBool() ? "true" : "false";
        std::cout << out << "}\n" << std::flush;
        child<QPushButton>(window, "Command3")->click();
    }
    return 0;
}
