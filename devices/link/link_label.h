#pragma once

#include "devices/link/link_watch.h"

#include <QLabel>

#include <initializer_list>

class QLineEdit;

namespace zanto {

// The line in a device window that says when the device is on its own: nothing while the
// simulator exchanges, "シミュレータ待ち" while it is waited for, "他のI/Oパーツも使用中" while
// another device writes the same half of the clipboard. The boxes that show the exchange are
// greyed while it waits.
class LinkLabel : public QLabel {
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    // nullopt: nothing is known (no exchange running, or a clipboard that cannot tell).
    void showLink(std::optional<Link> link, std::initializer_list<QLineEdit *> exchangeBoxes);
    std::optional<Link> link() const { return m_link; }

    static QString text(Link link);

private:
    std::optional<Link> m_link;
};

} // namespace zanto
