#include "simulator/windows/main_window.h"

#include "common/translate.h"

#include "common/hextext.h"
#include "common/ui/block_button.h"
#include "common/ui/hex_box.h"
#include "common/ui/lamp.h"
#include "common/ui/message_sink.h"
#include "common/ui/path_canvas.h"
#include "core/machine/program_store.h"
#include "simulator/run/run_controller.h"
#include "simulator/run/run_controls.h"
#include "simulator/windows/main_diagram_qt.h"
#include "simulator/windows/main_menu_bar.h"
#include "simulator/windows/main_window_style.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <cstring>

namespace zanto {

namespace {

// The breakpoint stop's note: free room between the caption "I/O ポート" and the input port.
constexpr QRect kStopNotePlace{10, 290, 138, 84};
// The counter of phases and instructions, on two lines: free room right of the title and above
// the address bus.
constexpr QRect kRunCounterPlace{122, 4, 110, 29};

// Bit numbers "7   6   5 ..." spaced so that each digit stands over its lamp whatever the font:
// four characters per lamp pitch, the first digit centred on the lamp of bit 7.
QLabel *bitNumbers(const main_diagram::Control &c, QWidget *parent)
{
    auto *label = new QLabel(QCoreApplication::translate("Simulator", c.text), parent);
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
      m_bench(store, PanelVariant::Full)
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

    // The port tick rests until a port controller attaches, which trades through the clipboard.
    m_bench.setPortPaused(true);
    m_run = new RunController(m_bench, m_messages, this, {}, this);
    paceFastestClock(*this, *m_run);
    connect(m_run, &RunController::advanced, this, [this] {
        if (m_dirty)
            present();
    });
    buildDiagram();
    buildMenus();
    // Under the memory access boxes, which stand in a red frame at a breakpoint stop, there is
    // room down to the input port.
    m_stopNote = addStopNote(*m_canvas, kStopNotePlace, 12);
    m_runCounter = addRunCounter(*m_canvas, kRunCounterPlace, 11);
    // The menu bar takes a second row of its own should its captions not fit on one.
    const int width = main_diagram::kClientSize.width;
    setFixedSize(width, main_diagram::kClientSize.height + menuBar()->heightForWidth(width));
    m_bench.panel().setChanged([this](Panel::Part part) { changed(part); });
}

MainWindow::~MainWindow()
{
    // Nothing of the workbench may call back into a half-destroyed window.
    m_bench.panel().setChanged({});
    m_run->shutDown();
    delete m_run;
}

void MainWindow::buildDiagram()
{
    using namespace main_diagram;
    const RunButtons buttons = createRunButtons(m_canvas);

    for (const Control &c : controls()) {
        const QString name = QLatin1String(c.name);
        const QString text = c.text ? QCoreApplication::translate("Simulator", c.text) : QString();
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
        const auto strokes = arrowStrokes(a);
        lines.push_back({QLatin1String(a.left),
                         QLineF(strokes[0].x1, strokes[0].y1, strokes[0].x2, strokes[0].y2)});
        lines.push_back({QLatin1String(a.right),
                         QLineF(strokes[1].x1, strokes[1].y1, strokes[1].x2, strokes[1].y2)});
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

void MainWindow::changed(Panel::Part part)
{
    if (!paintsNow(m_run, m_dirty))
        return;
    present();
    repaintAtOnce(m_run, part, {m_traceBox->viewport(), m_mnemonicBox, m_statusLampRow[3]});
}

void MainWindow::present()
{
    m_dirty = false;
    const Panel &panel = m_bench.panel();
    const MachineState &s = panel.drawn();
    showRow(m_outLamps, s.outport);
    showRow(m_aluLamps, s.alu);
    showRow(m_accLamps, s.acc);
    showRow(m_pcLamps, s.pc, 5);
    showRow(m_irLamps, s.ir);
    showRow(m_decoderLampRow, panel.decoderLamps());
    for (int i = 0; i < 4; ++i)
        m_statusLampRow[i]->setLit((panel.statusLamps() >> i) & 1U);
    m_carryLamp->setLit(s.carry);
    m_zeroLamp->setLit(s.z);

    m_outBox->setValue(s.outport);
    m_accBox->setValue(s.acc);
    m_aluBox->setValue(s.alu);
    m_pcBox->setValue(s.pc);
    m_addressBox->setValue(s.irAddress);
    m_opcodeBox->setValue(s.irOpcode);
    m_accessAddressBox->setShownText(QString::fromStdString(panel.accessAddressText()));
    m_accessDataBox->setValue(panel.accessWord());
    setMarked(m_accessAddressBox, panel.breakpointStop() >= 0);
    showRow(m_inLamps, panel.inport());
    m_inBox->setValue(panel.inport());

    showStopNote(*m_stopNote, m_presentedStatus, panel.statusText());
    showRunCounts(*m_runCounter, m_run->workbench().counts());

    if (panel.trace() != m_presentedTrace) {
        m_presentedTrace = panel.trace();
        showTrace(QString::fromStdString(translateLines("Trace", m_presentedTrace)));
    }
    if (panel.mnemonic() != m_presentedMnemonic) {
        m_presentedMnemonic = panel.mnemonic();
        m_mnemonicBox->setText(QString::fromStdString(m_presentedMnemonic));
    }
    std::fill(m_linesLit.begin(), m_linesLit.end(), false);
    for (int p = 0; p < kPathCount; ++p)
        if (panel.pathLit(static_cast<Path>(p)))
            for (int line : m_pathLines[p])
                m_linesLit[line] = true;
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

void MainWindow::Machreset()
{
    m_run->Machreset();
}

void MainWindow::showInport()
{
    m_bench.panel().showInport(m_bench.machine().inport);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_run->shutDown();
    closeEveryOtherWindow(*this);
    event->accept();
}

} // namespace zanto
