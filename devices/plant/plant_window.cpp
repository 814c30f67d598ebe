#include "devices/plant/plant_window.h"

#include "common/hextext.h"
#include "core/workbench/timers.h"
#include "devices/link/link_label.h"
#include "devices/plant/graph_view.h"
#include "devices/plant/vessel_shapes.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace zanto {

namespace {

constexpr QSize kWindowSize{600, 516};
constexpr int kGraphWidth = 500;
constexpr int kGraphHeight = 200;
constexpr QPoint kGraphAt{70, 270};
constexpr int kStepMs = static_cast<int>(kPlantTickMs);
constexpr int kRestCheckMs = 1000;

// The vessel: walls, bottom and the sensor rod, drawn behind the oil and the coil.
class VesselOutline : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPolyline(QPolygon({{20, 60}, {20, 238}, {210, 238}, {210, 60}}));
    }
};

QLabel *label(QWidget *parent, const QString &text, QPoint at, const char *name = nullptr)
{
    auto *caption = new QLabel(text, parent);
    if (name)
        caption->setObjectName(QLatin1String(name));
    caption->move(at);
    caption->adjustSize();
    return caption;
}

QLineEdit *box(QWidget *parent, const char *name, QRect geometry, const QString &text,
               bool readOnly)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    edit->setAlignment(Qt::AlignRight);
    edit->setReadOnly(readOnly);
    if (readOnly)
        edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *push = new QPushButton(caption, parent);
    push->setObjectName(QLatin1String(name));
    push->setGeometry(geometry);
    return push;
}

void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

QColor toColor(Rgb rgb)
{
    return {rgb.r, rgb.g, rgb.b};
}

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

PlantWindow::PlantWindow(std::unique_ptr<ClipboardPort> clipboard, QWidget *parent)
    : QWidget(parent), m_clipboard(std::move(clipboard)), m_clock(steadyMs), m_link(steadyMs()),
      m_self(std::make_shared<PlantWindow *>(this)), m_timer1(this), m_restTimer(this)
{
    setWindowTitle(QCoreApplication::translate("Plant", "油温コントロール"));
    setFixedSize(kWindowSize);
    buildVessel();
    buildBoxes();
    buildGraph();

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setTimerType(Qt::PreciseTimer);
    m_timer1.setInterval(kStepMs);
    connect(&m_timer1, &QTimer::timeout, this, [this] { timer1Tick(); });
    m_restTimer.setObjectName(QStringLiteral("RestTimer"));
    m_restTimer.setInterval(kRestCheckMs);
    connect(&m_restTimer, &QTimer::timeout, this, [this] { restSteps(); });
    m_timer1.start();
}

void PlantWindow::setClock(std::function<long long()> clock)
{
    m_clock = std::move(clock);
    restartLink();
    showLink();
}

PlantWindow::~PlantWindow()
{
    // Closing the window takes the focus from the power box while its children are torn down,
    // after this object has stopped being a PlantWindow: its editingFinished must not reach us.
    m_powerBox->disconnect(this);
}

void PlantWindow::buildVessel()
{
    auto *vessel = new VesselOutline(this);
    vessel->setObjectName(QStringLiteral("Vessel"));
    vessel->setGeometry(10, 10, 230, 250);

    m_oil = new FilledShape(vessel);
    m_oil->setObjectName(QStringLiteral("Shape3"));
    m_oil->setGeometry(22, 100, 186, 136);
    m_oil->setFillColor(toColor(oilColour(m_model.T)));
    // The sensor rod reaches from above the vessel into the oil.
    auto *rod = new FilledShape(vessel);
    rod->setObjectName(QStringLiteral("SensorRod"));
    rod->setGeometry(150, 34, 8, 140);
    rod->setFillColor(QColor(96, 96, 96));
    label(vessel, QCoreApplication::translate("Plant", "温度センサ"), {120, 14});
    QLabel *oil = label(vessel, QCoreApplication::translate("Plant", "油"), {40, 110});

    // The coil: a zig-zag of twelve lines along the bottom of the oil.
    for (int i = 0; i < static_cast<int>(m_coil.size()); ++i) {
        auto point = [](int k) { return QPoint(40 + k * 12, k % 2 ? 196 : 224); };
        auto *line = new LineShape(point(i), point(i + 1), vessel);
        line->setObjectName(QStringLiteral("Line1_%1").arg(i));
        m_coil[i] = line;
    }
    QLabel *heater = label(vessel, QCoreApplication::translate("Plant", "ヒータ"), {40, 172});
    // Readable on every colour of the oil.
    for (QLabel *onOil : {oil, heater}) {
        onOil->setAutoFillBackground(true);
        QPalette palette = onOil->palette();
        palette.setColor(QPalette::Window, Qt::white);
        onOil->setPalette(palette);
        onOil->setMargin(1);
        onOil->adjustSize();
    }
}

void PlantWindow::buildBoxes()
{
    constexpr int x = 260;
    label(this, QCoreApplication::translate("Plant", "油の温度"), {x, 18}, "Label3");
    m_temperatureBox = box(this, "Text2", {370, 14, 80, 24}, QStringLiteral("25.0"), true);
    label(this, QCoreApplication::translate("Plant", "度"), {456, 18});

    label(this, QCoreApplication::translate("Plant", "ヒータ電力"), {x, 50}, "Label8");
    m_powerBox = box(this, "Text3", {370, 46, 80, 24}, QStringLiteral("0.0"), false);
    label(this, QCoreApplication::translate("Plant", "Ｗ"), {456, 50});
    connect(m_powerBox, &QLineEdit::textChanged, this, [this](const QString &text) {
        leaveRest();
        m_model.powerTextChanged(text.toStdString());
    });
    connect(m_powerBox, &QLineEdit::textEdited, this, [this] { m_powerEdited = true; });
    // Enter, or the focus leaving the box, ends the student's entry.
    connect(m_powerBox, &QLineEdit::editingFinished, this, [this] { showPower(); });
    connect(
        button(this, "Command1", QCoreApplication::translate("Plant", "上げる"), {490, 32, 90, 26}),
        &QPushButton::clicked, this, [this] {
            leaveRest();
            m_model.raise();
        });
    connect(
        button(this, "Command2", QCoreApplication::translate("Plant", "下げる"), {490, 62, 90, 26}),
        &QPushButton::clicked, this, [this] {
            leaveRest();
            m_model.lower();
        });

    label(this, QCoreApplication::translate("Plant", "周囲温度"), {x, 100}, "Label6");
    m_ambientBox = box(this, "Text1", {370, 96, 80, 24}, QStringLiteral("25.0"), false);
    label(this, QCoreApplication::translate("Plant", "度"), {456, 100});
    connect(m_ambientBox, &QLineEdit::textChanged, this, [this](const QString &text) {
        leaveRest();
        m_model.ambientTextChanged(text.toStdString());
    });

    auto *frame = new QGroupBox(QCoreApplication::translate("Plant", "外部入出力"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(x, 128, 320, 54);
    m_use = new QRadioButton(QCoreApplication::translate("Plant", "使用する"), frame);
    m_use->setObjectName(QStringLiteral("Option1"));
    m_use->move(20, 24);
    m_use->adjustSize();
    m_noUse = new QRadioButton(QCoreApplication::translate("Plant", "使用しない"), frame);
    m_noUse->setObjectName(QStringLiteral("Option2"));
    m_noUse->move(160, 24);
    m_noUse->adjustSize();
    m_noUse->setChecked(true);
    connect(m_use, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        leaveRest();
        m_model.external = true;
        // The box shows the heater byte from now on, whatever was being typed into it.
        m_powerBox->setReadOnly(true);
        m_powerEdited = false;
        restartLink();
        showLink();
    });
    connect(m_noUse, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_model.external = false;
        m_powerBox->setReadOnly(false);
        m_clipboard->writeText(QString());
        showLink();
    });
    m_linkLabel = new LinkLabel(this);
    m_linkLabel->setGeometry(x + 90, 127, 230, 18);

    label(this, QCoreApplication::translate("Plant", "センサ出力(16進数)"), {x, 196}, "Label9");
    m_sensorBox = box(this, "Text4", {420, 192, 80, 24}, QStringLiteral("----"), true);
    label(this, QCoreApplication::translate("Plant", "ヒータ入力(16進数)"), {x, 228}, "Label12");
    m_heaterBox = box(this, "Text5", {420, 224, 80, 24}, QStringLiteral("----"), true);

    connect(button(this, "Command3", QCoreApplication::translate("Plant", "閉じる"),
                   {510, 192, 70, 56}),
            &QPushButton::clicked, this, &QWidget::close);
}

void PlantWindow::buildGraph()
{
    m_graph = new GraphView(kGraphWidth, kGraphHeight, this);
    m_graph->setObjectName(QStringLiteral("Picture1"));
    m_graph->move(kGraphAt);

    auto scale = [this](const QString &text, int y) {
        QLabel *mark = label(this, text, {0, 0});
        mark->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mark->setGeometry(kGraphAt.x() - 40, y - 9, 34, 18);
    };
    scale(QStringLiteral("200"), kGraphAt.y() + 1);
    scale(QStringLiteral("100"), kGraphAt.y() + 1 + kGraphHeight / 2);
    scale(QStringLiteral("0"), kGraphAt.y() + 1 + kGraphHeight);

    // "油温" reads top to bottom beside the scale: too narrow for two characters, it wraps.
    QLabel *axis = label(this, QCoreApplication::translate("Plant", "油温"), {0, 0});
    axis->setWordWrap(true);
    axis->setAlignment(Qt::AlignCenter);
    axis->setGeometry(6, kGraphAt.y() + kGraphHeight / 2 - 60, 18, 40);
    QLabel *time = label(this, QCoreApplication::translate("Plant", "時間経過"), {0, 0});
    time->setAlignment(Qt::AlignCenter);
    time->setGeometry(kGraphAt.x() + kGraphWidth / 2 - 50, kGraphAt.y() + kGraphHeight + 6, 100,
                      20);

    connect(button(this, "Command4", QCoreApplication::translate("Plant", "グラフクリア"),
                   {kGraphAt.x() + kGraphWidth - 100, kGraphAt.y() + kGraphHeight + 8, 102, 28}),
            &QPushButton::clicked, this, [this] {
                leaveRest();
                m_model.n = 0;
                clearGraph();
            });
}

void PlantWindow::Timer1_Timer()
{
    if (!m_model.external || m_reading) {
        stepAndShow();
        return;
    }
    if (linkKnown())
        m_link.othersRead(*m_clipboard->readsByOthers(), m_clock());
    m_reading = true;
    std::weak_ptr<PlantWindow *> self = m_self;
    m_clipboard->readText([self](std::optional<ClipboardText> text) {
        const auto alive = self.lock();
        if (!alive)
            return;
        PlantWindow &plant = **alive;
        plant.m_reading = false;
        // Switched to "使用しない" while the read was out: no exchange.
        if (text && plant.m_model.external) {
            const std::string read = text->cut ? std::string() : text->text.toStdString();
            const auto reply = plant.m_model.exchange(read);
            const bool known = plant.linkKnown();
            const long long now = plant.m_clock();
            if (known)
                plant.m_link.exchanged(
                    read, reply ? std::optional(plant.m_model.sensor) : std::nullopt, now);
            // Another program holds the clipboard and nobody reads ours: the simulator perhaps,
            // reading its own text. Put ours back, so that its reads come here.
            const bool takeBack =
                reply && known && !plant.m_clipboard->holdsText() && plant.m_link.takeBack(now);
            if (reply &&
                (takeBack ? plant.m_clipboard->takeText(qs(*reply))
                          : plant.m_clipboard->writeText(qs(*reply))) &&
                plant.m_trace.enabled())
                plant.m_trace.line("KESMO exchanged heater=" + hexText(plant.m_model.heater) +
                                   "H sensor=" + hexText(plant.m_model.sensor) + "H");
        }
        plant.stepAndShow();
    });
}

void PlantWindow::timer1Tick()
{
    Timer1_Timer();
    // Nothing will change but the graph's flat line until the student does something.
    if (!m_model.external && !m_reading && !m_stepChanged) {
        m_timer1.stop();
        m_restSince.start();
        m_restStepsDone = 0;
        m_restTimer.start();
        if (m_trace.enabled())
            m_trace.line("KESMO rest");
    }
}

void PlantWindow::restSteps()
{
    const int owed = static_cast<int>(m_restSince.elapsed() / kStepMs) - m_restStepsDone;
    for (int step = 0; step < owed; ++step) {
        ++m_restStepsDone;
        // The boxes, the oil and the coil show what they showed: only the graph goes on.
        if (m_model.step()) {
            m_stepChanged = true;
            display();
            leaveRest();
            return;
        }
        drawGraph();
    }
}

void PlantWindow::leaveRest()
{
    if (!m_restTimer.isActive())
        return;
    m_restTimer.stop();
    restSteps();
    m_timer1.start();
}

void PlantWindow::stepAndShow()
{
    m_stepChanged = m_model.step();
    display();
}

bool PlantWindow::linkKnown() const
{
    return m_model.external && m_clipboard->readsByOthers().has_value();
}

void PlantWindow::restartLink()
{
    const long long now = m_clock();
    m_link.restart(now);
    if (const auto reads = m_clipboard->readsByOthers())
        m_link.othersRead(*reads, now);
}

void PlantWindow::showLink()
{
    std::optional<Link> link;
    if (linkKnown())
        link = m_link.state(m_clock());
    if (link != m_linkLabel->link() && m_trace.enabled())
        m_trace.line(std::string("KESMO link state=") + linkName(link));
    m_linkLabel->showLink(link, {m_sensorBox, m_heaterBox});
}

void PlantWindow::display()
{
    setTextIfChanged(m_temperatureBox, qs(formatTenths(m_model.T)));
    // Rewriting the box while the student types in it would put the cursor after the ".0" and
    // the next digit behind it ("7", tick, "5" gives 7.05): the entry is formatted once left.
    // With "使用する" nobody types into it: it shows P on every step.
    if (m_model.external || !(m_powerEdited && m_powerBox->hasFocus()))
        showPower();

    if (m_model.external) {
        setTextIfChanged(m_sensorBox, qs(hexText(m_model.sensor) + "H"));
        setTextIfChanged(m_heaterBox, qs(hexText(m_model.heater) + "H"));
    } else {
        setTextIfChanged(m_sensorBox, QStringLiteral("----"));
        setTextIfChanged(m_heaterBox, QStringLiteral("----"));
    }

    m_oil->setFillColor(toColor(oilColour(m_model.T)));
    const QColor coil = toColor(coilColour(m_model.P));
    for (LineShape *line : m_coil)
        line->setLineColor(coil);
    showLink();

    drawGraph();
}

void PlantWindow::showPower()
{
    m_powerEdited = false;
    // In manual mode this re-reads P from its own display, rounded to one decimal.
    setTextIfChanged(m_powerBox, qs(formatTenths(m_model.P)));
}

void PlantWindow::drawGraph()
{
    m_graph->drawPoint(m_model.n, m_model.T);
    if (m_model.advanceGraph())
        clearGraph();
}

void PlantWindow::clearGraph()
{
    m_graph->clear();
}

} // namespace zanto
