#include "devices/link/link_label.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace zanto {

namespace {

const QColor kWaitingText{128, 128, 128};
const QColor kCrowdedText{176, 0, 0};

} // namespace

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("LinkStatus"));
}

QString LinkLabel::text(Link link)
{
    switch (link) {
    case Link::Exchanging:
        break;
    case Link::Waiting:
        return QCoreApplication::translate("Devices", "シミュレータ待ち");
    case Link::Crowded:
        return QCoreApplication::translate("Devices", "他のI/Oパーツも使用中");
    }
    return {};
}

void LinkLabel::showLink(std::optional<Link> link, std::initializer_list<QLineEdit *> exchangeBoxes)
{
    if (link == m_link)
        return;
    m_link = link;
    setText(link ? text(*link) : QString());
    QPalette own = palette();
    own.setColor(QPalette::WindowText,
                 link == Link::Crowded ? kCrowdedText : QPalette().color(QPalette::WindowText));
    setPalette(own);
    for (QLineEdit *box : exchangeBoxes) {
        QPalette boxPalette = box->palette();
        boxPalette.setColor(QPalette::Text, link == Link::Waiting
                                                ? kWaitingText
                                                : QPalette().color(QPalette::Text));
        box->setPalette(boxPalette);
    }
}

} // namespace zanto
