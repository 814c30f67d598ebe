#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace zanto {
class MessageSink;
}

namespace zanto::monkey {

// One program of the workbench built inside the monkey's process, as its main() builds it.
class Program {
public:
    virtual ~Program() = default;
    // False once the student has closed it (its last main window is gone).
    virtual bool alive() = 0;
    // Phases the simulator has started, in every main window, while this instance lived.
    virtual long phases() const { return 0; }
};

// What a program the simulator starts would have been given; the monkey records instead of
// starting anything.
struct Launched {
    QString program;
    QStringList arguments;
};

struct ProgramEnvironment {
    MessageSink &messages;
    // Launches the simulator asks for, in order.
    std::vector<Launched> &launched;
    // Multiplies the trainers' blocking clock waits, so that thousands of clicks fit in a test.
    double waitScale = 1.0;
};

struct ProgramKind {
    QString name; // as the program is called on disk: ZANTO, asm, ALU, Lunip, ...
    std::function<std::unique_ptr<Program>(ProgramEnvironment &)> make;
};

// The ten window programs.
const std::vector<ProgramKind> &programKinds();
const ProgramKind *programKind(const QString &name);

} // namespace zanto::monkey
