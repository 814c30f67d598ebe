#include "simulator/windows/main_window_style.h"

#include "common/ui/paint_pacer.h"
#include "simulator/run/run_controller.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace zanto {

void applyMainWindowPalette(QWidget &window)
{
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, kMainWindowBackground);
    pal.setColor(QPalette::Button, kMainWindowBackground);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    pal.setColor(QPalette::Disabled, QPalette::Light, kMainWindowBackground);
    window.setPalette(pal);
}

void paceFastestClock(QWidget &window, const RunController &run)
{
    // The run control goes before the window's children, the pacer among them.
    QPointer<const RunController> guarded(&run);
    new PaintPacer(window, kFastestClockPaintMs,
                   [guarded] { return guarded && !guarded->stepsShown(); });
}

bool paintsNow(const RunController *run, bool &dirty)
{
    if (run && run->advancing() && !QAccessible::isActive()) {
        dirty = true;
        return false;
    }
    return true;
}

void repaintAtOnce(const RunController *run, Panel::Part part, const PanelParts &parts)
{
    if (!run || !run->stepsShown())
        return;
    if (part == Panel::Part::Trace)
        parts.trace->repaint();
    else if (part == Panel::Part::Mnemonic)
        parts.mnemonic->repaint();
    else if (part == Panel::Part::ClockLamp)
        parts.clockLamp->repaint();
}

void showStopNote(QLabel &note, std::string &shown, const std::string &text)
{
    if (text == shown)
        return;
    shown = text;
    note.setText(QString::fromStdString(text));
    note.setVisible(!text.empty());
}

QLabel *captionBox(const QString &text, QWidget *parent, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(alignment);
    label->setIndent(2);
    return label;
}

QLabel *addStopNote(QWidget &client, const QRect &place, int pixelSize)
{
    auto *note = new QLabel(&client);
    note->setObjectName(QStringLiteral("StatusBar1"));
    note->setGeometry(place);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = note->font();
    font.setPixelSize(pixelSize);
    note->setFont(font);
    note->hide();
    return note;
}

QLabel *addRunCounter(QWidget &client, const QRect &place, int pixelSize)
{
    auto *counter = new QLabel(QString::fromStdString(runCountsText({}, true)), &client);
    counter->setObjectName(QStringLiteral("RunCounts"));
    counter->setGeometry(place);
    counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = counter->font();
    font.setPixelSize(pixelSize);
    counter->setFont(font);
    return counter;
}

void showRunCounts(QLabel &counter, const RunCounts &counts)
{
    const QString text = QString::fromStdString(runCountsText(counts, true));
    if (counter.text() != text)
        counter.setText(text);
}

void setMarked(QLineEdit *box, bool marked)
{
    const bool wasMarked = box->property("marked").toBool();
    if (marked == wasMarked)
        return;
    box->setProperty("marked", marked);
    box->setStyleSheet(marked ? QStringLiteral("QLineEdit { border: 2px solid rgb(255, 0, 0); }")
                              : QString());
}

} // namespace zanto
