#include "trainers/port/port_window.h"

#include "common/ui/path_canvas.h"
#include "common/ui/refused_text.h"
#include "trainers/port/port_layout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zanto {

namespace {

const QString kAboveByte = QStringLiteral(
    "値が FF を越えています．データバスは8ビット（00～FF）なので，出力ポートに取り込めません．");

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

PortWindow::PortWindow(double waitScale, QWidget *parent)
    : trainer::TrainerWindow(portLayout(), waitScale, parent)
{
    buildAddressChoice();

    QLineEdit *device = textBox(QStringLiteral("Text1"));
    device->setReadOnly(true);
    device->setFocusPolicy(Qt::NoFocus);

    onSwitches("Check3", 0, PortTrainer::kBits - 1, [this](int bit, bool ticked) {
        m_model.setSwitch(bit, ticked);
        showBus();
    });
    // Raised for the program's own changes too: with the input port selected the switches win.
    connect(textBox(QStringLiteral("Text4")), &QLineEdit::textChanged, this,
            [this](const QString &text) {
                m_model.setDataText(text.toStdString());
                showBus();
            });

    connect(button(QStringLiteral("Command6")), &QPushButton::clicked, this, [this] {
        if (m_model.clock())
            flash(button(QStringLiteral("Command6")), 0.1, [this] { Portshow(); });
        else if (m_model.selected() == PortAddress::Output)
            signalIgnored(); // the latch holds no value above FFH
    });
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, [this] {
        flash(button(QStringLiteral("Command3")), 0.1, [this] {
            m_model.reset();
            Portshow();
            // Each clearing runs the switch's own handler.
            for (int bit = PortTrainer::kBits - 1; bit >= 0; --bit)
                checkBox(trainer::element("Check3", bit))->setChecked(false);
            showBus();
        });
    });
    closeOn(button(QStringLiteral("Command4")));

    Portshow();
    setGroupLit(QLatin1String(kInputPath), m_model.isInputPathLit());
    setGroupLit(QLatin1String(kOutputPath), m_model.isOutputPathLit());
    showBus();
}

void PortWindow::buildAddressChoice()
{
    auto *frame = new QGroupBox(QStringLiteral("アドレス"), canvas());
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(kAddressFrame.x, kAddressFrame.y, kAddressFrame.width, kAddressFrame.height);
    const struct {
        const char *name;
        const char *caption;
        PortAddress address;
    } options[] = {{"Option1", "00H - 1DH", PortAddress::Memory},
                   {"Option2", "1EH", PortAddress::Input},
                   {"Option3", "1FH", PortAddress::Output}};
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(QLatin1String(options[i].caption), frame);
        option->setObjectName(QLatin1String(options[i].name));
        const trainer::Rect &r = kAddressOptions[i];
        option->setGeometry(r.x, r.y, r.width, r.height);
        option->setChecked(options[i].address == m_model.selected());
        const PortAddress address = options[i].address;
        connect(option, &QRadioButton::clicked, this, [this, address] { select(address); });
    }
}

void PortWindow::select(PortAddress address)
{
    m_model.select(address);
    setGroupLit(QLatin1String(kInputPath), m_model.isInputPathLit());
    setGroupLit(QLatin1String(kOutputPath), m_model.isOutputPathLit());
    showBus();
}

void PortWindow::showBus()
{
    textBox(QStringLiteral("Text1"))->setText(fromUtf8(deviceName(m_model.selected())));
    QLineEdit *data = textBox(QStringLiteral("Text4"));
    data->setEnabled(m_model.isDataEnabled());
    const QString text = QString::fromStdString(m_model.dataText());
    // An unchanged text raises no change, which ends the round trip through textChanged.
    if (data->text() != text)
        data->setText(text);
    showRefusedText(data, m_model.isDataAboveByte() ? kAboveByte : QString());
}

void PortWindow::Portshow()
{
    showBits("Shape6", 0, PortTrainer::kBits, m_model.Outlatch());
}

} // namespace zanto
