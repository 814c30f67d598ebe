#include "simulator/windows/main_window.h"

#include "common/hextext.h"
#include "common/ui/block_button.h"
#include "common/ui/hex_box.h"
#include "common/ui/lamp.h"
#include "common/ui/message_sink.h"
#include "common/ui/path_canvas.h"
#include "simulator/machine/program_store.h"
#include "simulator/run/run_controller.h"
#include "simulator/run/run_controls.h"
#include "simulator/windows/main_diagram.h"
#include "simulator/windows/main_menu_bar.h"
#include "simulator/windows/main_window_style.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextDocument>

#include <cstring>

namespace zanto {

namespace {

// Bit numbers "7   6   5 ..." spaced so that each digit stands over its lamp whatever the font:
// four characters per lamp pitch, the first digit centred on the lamp of bit 7.
QLabel *bitNumbers(const main_diagram::Control &c, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(c.text), parent);
    QFont font = diagramFont(10);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('7'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, main_diagram::kLampPitch / 4.0 - advance);
    label->setFont(font);
    const int left = c.rect.x + main_diagram::kLampSize / 2 - qRound(advance / 2);
    label->setGeometry(left, c.rect.y, c.rect.width, c.rect.height);
    return label;
}

} // namespace

MainWindow::MainWindow(ProgramStore &store, MessageSink &messages, QWidget *parent)
    : QMainWindow(parent), m_store(store), m_messages(messages),
      m_engine(m_machine, store.Mem, *this)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZANTO"));
    setFont(diagramFont(12));
    applyMainWindowPalette(*this);

    m_canvas = new PathCanvas(this);
    m_canvas->setObjectName(QStringLiteral("Diagram"));
    m_canvas->setFixedSize(main_diagram::toQSize(main_diagram::kClientSize));
    // No background of its own: the window's (the same grey) shows through. A canvas that filled
    // its background would count as opaque, and Qt paints an opaque widget's own changes (the
    // lines) in a pass apart from the changes of the see-through lamps and boxes on it: two
    // paints of the whole diagram where one does.
    setCentralWidget(m_canvas);

    m_run = new RunController(
        m_engine, m_messages, this, [this](bool on) { setClockLamp(on); }, this);
    m_run->setShownDisplay(this);
    m_run->setBreakpoints(&store.breakpoints);
    paceFastestClock(*this, *m_run);
    pacePictures(m_picture, *m_run, m_machine, [this] { present(); });
    connect(m_run, &RunController::stoppedAtBreakpoint, this, &MainWindow::showBreakpointStop);
    connect(m_run, &RunController::phaseStarted, this, &MainWindow::clearBreakpointStop);
    buildDiagram();
    buildMenus();
    m_statusLine = addStatusLine(*this);
    // The menu bar takes a second row of its own should its captions not fit on one.
    const int width = main_diagram::kClientSize.width;
    setFixedSize(width, main_diagram::kClientSize.height + menuBar()->heightForWidth(width) +
                            m_statusLine->sizeHint().height());
}

MainWindow::~MainWindow()
{
    // The engine must not call back into a half-destroyed display.
    m_run->shutDown();
}

void MainWindow::buildDiagram()
{
    using namespace main_diagram;
    const RunButtons buttons = createRunButtons(m_canvas);

    for (const Control &c : controls()) {
        const QString name = QLatin1String(c.name);
        const QString text = c.text ? QString::fromUtf8(c.text) : QString();
        QWidget *widget = nullptr;
        switch (c.kind) {
        case Kind::Title: {
            auto *label = new QLabel(text, m_canvas);
            QFont font = diagramFont(20);
            font.setBold(true);
            label->setFont(font);
            widget = label;
            break;
        }
        case Kind::Block: {
            auto *block = new BlockButton(text, m_canvas);
            if (name != QLatin1String("Command1"))
                block->setFocusPolicy(Qt::NoFocus);
            widget = block;
            break;
        }
        case Kind::Caption:
            widget = captionBox(text, m_canvas,
                                name == QLatin1String("Label2") ? Qt::AlignCenter
                                                                : Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case Kind::Label: {
            auto *label = new QLabel(text, m_canvas);
            if (name == QLatin1String("Text28"))
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            widget = label;
            break;
        }
        case Kind::BitNumbers:
            widget = bitNumbers(c, m_canvas);
            break;
        case Kind::HexBox: {
            auto *box = new HexBox(m_canvas);
            box->setText(text);
            widget = box;
            break;
        }
        case Kind::Switch:
            widget = new QCheckBox(m_canvas);
            break;
        case Kind::Mnemonic:
            m_mnemonicBox = new QLineEdit(m_canvas);
            m_mnemonicBox->setReadOnly(true);
            widget = m_mnemonicBox;
            break;
        case Kind::Trace:
            m_traceBox = new QPlainTextEdit(m_canvas);
            m_traceBox->setReadOnly(true);
            m_traceBox->setLineWrapMode(QPlainTextEdit::NoWrap);
            m_traceBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            widget = m_traceBox;
            break;
        case Kind::RunButton:
            for (QPushButton *b : {buttons.step, buttons.automatic, buttons.phase, buttons.reset})
                if (b->objectName() == name)
                    widget = b;
            break;
        }
        if (!widget)
            continue;
        widget->setObjectName(name);
        if (c.kind != Kind::BitNumbers)
            widget->setGeometry(toQRect(c.rect));
    }

    connectRunButtons(buttons, *m_run, [this] { Machreset(); });

    auto box = [this](const char *name) {
        return m_canvas->findChild<HexBox *>(QLatin1String(name));
    };
    m_pcBox = box("Text20");
    m_opcodeBox = box("Text22");
    m_addressBox = box("Text23");
    m_accBox = box("Text18");
    m_aluBox = box("Text17");
    m_outBox = box("Text19");
    m_inBox = box("Text16");
    m_accessAddressBox = box("Text25");
    m_accessDataBox = box("Text2");

    for (const LampRow &row : lampRows()) {
        const int direction = row.last >= row.first ? 1 : -1;
        QPoint at = toQPoint(row.origin);
        for (int i = row.first;; i += direction) {
            auto *lamp = new Lamp(m_canvas);
            lamp->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(row.prefix)).arg(i));
            lamp->setGeometry(QRect(at, QSize(kLampSize, kLampSize)));
            if (i == row.last)
                break;
            at += toQPoint(row.step);
        }
    }
    auto rowOf = [this](const char *prefix, int count, std::array<Lamp *, 8> &row) {
        for (int i = 0; i < count; ++i)
            row[i] = lamp(QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i));
    };
    rowOf("Shape9", 5, m_pcLamps);
    rowOf("Shape8", 8, m_irLamps);
    rowOf("Shape3", 8, m_accLamps);
    rowOf("Shape4", 8, m_aluLamps);
    rowOf("Shape6", 8, m_inLamps);
    rowOf("Shape5", 8, m_outLamps);
    rowOf("Shape7", 8, m_decoderLampRow);
    for (int i = 0; i < 4; ++i)
        m_statusLampRow[i] = lamp(QStringLiteral("Shape10_%1").arg(i));
    m_carryLamp = lamp(QStringLiteral("Shape11_0"));
    m_zeroLamp = lamp(QStringLiteral("Shape2_0"));
    // Single lamps carry the bare control name.
    m_carryLamp->setObjectName(QStringLiteral("Shape11"));
    m_zeroLamp->setObjectName(QStringLiteral("Shape2"));

    std::vector<CanvasLine> lines;
    for (const Segment &s : segments())
        lines.push_back({QLatin1String(s.name), QLineF(toQLine(s.line)), qreal(s.width)});
    for (const Arrow &a : arrows()) {
        for (const Segment &s : segments()) {
            if (std::strcmp(s.name, a.shaft) != 0)
                continue;
            const auto strokes = arrowheadStrokes(QLineF(toQLine(s.line)), a.atEnd);
            lines.push_back({QLatin1String(a.left), strokes[0]});
            lines.push_back({QLatin1String(a.right), strokes[1]});
        }
    }
    m_canvas->setLines(std::move(lines));
    m_linesLit.assign(m_canvas->lines().size(), false);
    for (int p = 0; p < kPathCount; ++p)
        for (const QString &line : pathLines(static_cast<Path>(p)))
            if (const int index = m_canvas->lineIndex(line); index >= 0)
                m_pathLines[p].push_back(index);

    std::vector<CanvasFrame> canvasFrames;
    for (const Frame &f : frames())
        canvasFrames.push_back({QLatin1String(f.name), toQRect(f.rect)});
    m_canvas->setFrames(std::move(canvasFrames));
}

void MainWindow::buildMenus()
{
    buildMainMenuBar(
        *this, *m_run, [this] { Machreset(); }, MenuBarVariant::Full);
}

Lamp *MainWindow::lamp(const QString &name) const
{
    return m_canvas->findChild<Lamp *>(name);
}

void MainWindow::showRow(std::array<Lamp *, 8> &row, unsigned value, int bits)
{
    for (int i = 0; i < bits; ++i)
        row[i]->setLit((value >> i) & 1U);
}

void MainWindow::setTrace(std::string_view text)
{
    m_traceText.assign(text);
    changed();
    if (m_run->stepsShown())
        m_traceBox->viewport()->repaint();
}

void MainWindow::mnemshow(std::string_view text)
{
    m_mnemonicText.assign(text);
    changed();
    if (m_run->stepsShown())
        m_mnemonicBox->repaint();
}

void MainWindow::setPathLit(Path path, bool lit)
{
    for (int line : m_pathLines[static_cast<std::size_t>(path)])
        m_linesLit[line] = lit;
    changed();
}

void MainWindow::lightPath(Path path)
{
    setPathLit(path, true);
}

void MainWindow::darkenPath(Path path)
{
    setPathLit(path, false);
}

void MainWindow::darkenPaths()
{
    for (int p = 0; p < kPathCount; ++p)
        if (static_cast<Path>(p) != Path::PcIncrement)
            for (int line : m_pathLines[p])
                m_linesLit[line] = false;
    changed();
}

void MainWindow::regrefresh()
{
    const MachineState &s = m_machine;
    const unsigned address = s.fetchphase ? s.pc : s.irAddress;
    // The port addresses leave the data box as it was.
    draw(s, address < kInputPortAddress ? m_store.Mem[address] : m_accessWord);
}

// Regrefresh's drawing from a given machine and memory access word; a step back draws a record.
void MainWindow::draw(const MachineState &s, std::uint8_t accessWord)
{
    m_drawn = s;
    m_accessWord = accessWord;
    m_decoderLamps = static_cast<std::uint8_t>(1U << s.irOpcode);
    // The forced-stop and clock lamps keep their state; fetch or execute is lit.
    m_statusLamps =
        static_cast<std::uint8_t>((m_statusLamps & 0b1001) | (s.fetchphase ? 0b0010 : 0b0100));
    changed();
}

void MainWindow::changed()
{
    if (m_run->flatOut() && !QAccessible::isActive()) {
        if (!m_picture.isActive())
            m_picture.start();
        return;
    }
    present();
}

void MainWindow::present()
{
    m_picture.stop();
    const MachineState &s = m_drawn;
    showRow(m_outLamps, s.outport);
    showRow(m_aluLamps, s.alu);
    showRow(m_accLamps, s.acc);
    showRow(m_pcLamps, s.pc, 5);
    showRow(m_irLamps, s.ir);
    showRow(m_decoderLampRow, m_decoderLamps);
    for (int i = 0; i < 4; ++i)
        m_statusLampRow[i]->setLit((m_statusLamps >> i) & 1U);
    m_carryLamp->setLit(s.carry);
    m_zeroLamp->setLit(s.z);

    m_outBox->setValue(s.outport);
    m_accBox->setValue(s.acc);
    m_aluBox->setValue(s.alu);
    m_pcBox->setValue(s.pc);
    m_addressBox->setValue(s.irAddress);
    m_opcodeBox->setValue(s.irOpcode);

    // During a fetch the access is at PC, during an execute at the operand address; at a
    // breakpoint stop, the marked address of the fetch to come. The port addresses show the
    // port's name and leave the data box as it was.
    const bool atBreakpoint = m_breakpointStop >= 0;
    const unsigned address = atBreakpoint   ? static_cast<unsigned>(m_breakpointStop)
                             : s.fetchphase ? s.pc
                                            : s.irAddress;
    if (address == kInputPortAddress)
        m_accessAddressBox->setShownText(QStringLiteral("入力ポート"));
    else if (address == kOutputPortAddress)
        m_accessAddressBox->setShownText(QStringLiteral("出力ポート"));
    else
        m_accessAddressBox->setValue(address);
    m_accessDataBox->setValue(atBreakpoint && address < kInputPortAddress ? m_store.Mem[address]
                                                                          : m_accessWord);
    setMarked(m_accessAddressBox, atBreakpoint);

    if (m_traceText != m_presentedTrace) {
        m_presentedTrace = m_traceText;
        showTrace(QString::fromStdString(m_traceText));
    }
    if (m_mnemonicText != m_presentedMnemonic) {
        m_presentedMnemonic = m_mnemonicText;
        m_mnemonicBox->setText(QString::fromStdString(m_mnemonicText));
    }
    for (std::size_t i = 0; i < m_linesLit.size(); ++i)
        m_canvas->setLineLit(static_cast<int>(i), m_linesLit[i]);
}

// The engine writes a dozen different traces, each over and over. Each is laid out once, in a
// document of its own, and the trace box is given that document: laying the text out anew for
// every picture cost more than everything else the window draws at the fastest clock.
void MainWindow::showTrace(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QTextDocument *&document = m_traceDocuments[text];
    if (!document) {
        document = new QTextDocument(m_traceBox);
        document->setDocumentLayout(new QPlainTextDocumentLayout(document));
        document->setDefaultFont(m_traceBox->font());
        document->setUndoRedoEnabled(false);
        document->setPlainText(text);
    }
    m_traceBox->setDocument(document);
}

ShownRecord MainWindow::shown() const
{
    ShownRecord record;
    record.drawn = m_drawn;
    record.accessWord = m_accessWord;
    record.statusLamps = m_statusLamps;
    record.decoderLamps = m_decoderLamps;
    record.trace = m_texts.id(m_traceText);
    record.mnemonic = m_texts.id(m_mnemonicText);
    return record;
}

void MainWindow::showBreakpointStop(int address)
{
    m_breakpointStop = address;
    m_statusLine->showMessage(breakpointStopText(address));
    changed();
}

void MainWindow::clearBreakpointStop()
{
    if (m_breakpointStop < 0)
        return;
    m_breakpointStop = -1;
    m_statusLine->clearMessage();
    changed();
}

// Between two phases every data path is dark.
void MainWindow::reshow(const ShownRecord &record)
{
    clearBreakpointStop();
    std::fill(m_linesLit.begin(), m_linesLit.end(), false);
    m_drawn = record.drawn;
    m_accessWord = record.accessWord;
    m_statusLamps = record.statusLamps;
    m_decoderLamps = record.decoderLamps;
    m_traceText = m_texts.text(record.trace);
    m_mnemonicText = m_texts.text(record.mnemonic);
    changed();
}

void MainWindow::regrefreshWithoutPulse()
{
    regrefresh();
    m_statusLamps = 0;
    m_decoderLamps = 0;
    changed();
}

void MainWindow::lightStopLamp()
{
    m_statusLamps |= 0b0001;
    changed();
}

void MainWindow::setClockLamp(bool on)
{
    m_statusLamps = static_cast<std::uint8_t>(on ? m_statusLamps | 0b1000 : m_statusLamps & 0b0111);
    changed();
    // At the fastest clock the pulse lights and clears the lamp with no wait between: nothing
    // of it could be seen, and the lamp is painted with the rest of the phase after it.
    if (m_run->stepsShown())
        m_statusLampRow[3]->repaint();
}

void MainWindow::Machreset()
{
    m_run->abandon();
    m_run->clearHistory();
    resetMachine(m_machine);
    m_run->machineReset();
    clearBreakpointStop();
    // A phase dropped in the middle of a display step leaves its lines lit.
    std::fill(m_linesLit.begin(), m_linesLit.end(), false);
    m_traceText.clear();
    m_mnemonicText.clear();
    regrefreshWithoutPulse();
}

void MainWindow::showInport()
{
    showRow(m_inLamps, m_machine.inport);
    m_inBox->setValue(m_machine.inport);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_run->shutDown();
    closeEveryOtherWindow(*this);
    event->accept();
}

} // namespace zanto
