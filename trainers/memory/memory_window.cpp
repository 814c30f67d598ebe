#include "trainers/memory/memory_window.h"

#include "trainers/memory/memory_layout.h"

#include <QLineEdit>
#include <QPushButton>

namespace zanto::memory {

using trainer::element;

MemoryWindow::MemoryWindow(QWidget *parent) : TrainerWindow(memoryLayout(), 1.0, parent)
{
    setObjectName(QStringLiteral("Form1"));

    for (int r = 0; r < kRows; ++r) {
        connect(button(element("Command1", r)), &QPushButton::clicked, this,
                [this, r] {
                    // Read mode reads when the address changes: the address shown already
                    // reads nothing new.
                    if (m_model.readmode() && m_model.addressText() == kRowTable[r].text)
                        signalIgnored();
                    act([this, r] { m_model.pressAddress(r); });
                });
        connect(textBox(element("Text1", r)), &QLineEdit::textChanged, this,
                [this, r](const QString &text) {
                    act([this, r, text] { m_model.setCellText(r, text.toStdString()); });
                });
    }
    connect(textBox(QStringLiteral("Text2_1")), &QLineEdit::textChanged, this,
            [this](const QString &text) {
                act([this, text] { m_model.setAddressText(text.toStdString()); });
            });
    connect(textBox(QStringLiteral("Text2_0")), &QLineEdit::textChanged, this,
            [this](const QString &text) {
                act([this, text] { m_model.setDataText(text.toStdString()); });
            });
    connect(button(QStringLiteral("Command5")), &QPushButton::clicked, this,
            [this] { act([this] { m_model.clock(); }); });
    connect(button(QStringLiteral("Command6_0")), &QPushButton::clicked, this,
            [this] { act([this] { m_model.selectWrite(); }); });
    connect(button(QStringLiteral("Command6_1")), &QPushButton::clicked, this,
            [this] { act([this] { m_model.selectRead(); }); });
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this,
            [this] { act([this] { m_model.reset(); }); });
    closeOn(button(QStringLiteral("Command4")));

    Regrefresh();
}

void MemoryWindow::act(const std::function<void()> &change)
{
    // Boxes set from the model raise their change signal; the model already holds that text.
    if (m_refreshing)
        return;
    change();
    Regrefresh();
}

void MemoryWindow::Regrefresh()
{
    m_refreshing = true;
    auto show = [](QLineEdit *box, const std::string &text) {
        const QString shown = QString::fromStdString(text);
        if (box->text() != shown)
            box->setText(shown);
    };
    for (int r = 0; r < kRows; ++r) {
        show(textBox(element("Text1", r)), m_model.cellText(r));
        showBits("Shape3", r * 8, 8, m_model.lamps(r));
        setLineLit(element("Line2", r), m_model.decoderLit() && m_model.selrow() == r);
    }
    show(textBox(QStringLiteral("Text2_1")), m_model.addressText());
    QLineEdit *data = textBox(QStringLiteral("Text2_0"));
    show(data, m_model.dataText());
    data->setEnabled(!m_model.readmode());

    // Line22 belongs to both paths: the dark one first, so that it ends lit.
    const LitPath lit = m_model.litPath();
    if (lit != LitPath::Write)
        setGroupLit(kWritePath, false);
    if (lit != LitPath::Read)
        setGroupLit(kReadPath, false);
    if (lit == LitPath::Write)
        setGroupLit(kWritePath, true);
    if (lit == LitPath::Read)
        setGroupLit(kReadPath, true);

    setSelected(button(QStringLiteral("Command6_0")), !m_model.readmode());
    setSelected(button(QStringLiteral("Command6_1")), m_model.readmode());
    m_refreshing = false;
}

} // namespace zanto::memory
