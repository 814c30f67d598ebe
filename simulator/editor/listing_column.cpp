#include "simulator/editor/listing_column.h"

#include "simulator/editor/code_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace zanto {

ListingColumn::ListingColumn(CodeView &view, QWidget *parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("EditorListing"));
    // Scrolling and typing move the lines: the column follows whenever the text repaints.
    connect(&view, &QPlainTextEdit::updateRequest, this, [this] { update(); });
}

void ListingColumn::setLines(QStringList lines)
{
    m_lines = std::move(lines);
    update();
}

void ListingColumn::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0xF7, 0xF7, 0xF2));
    painter.setPen(QColor(0x37, 0x47, 0x4F));
    painter.setFont(m_view.font());
    // The text's viewport starts below its frame; the column stands level with it.
    const int shift = mapFromGlobal(m_view.viewport()->mapToGlobal(QPoint(0, 0))).y();
    for (QTextBlock block = m_view.firstShownBlock(); block.isValid(); block = block.next()) {
        const QRectF box = m_view.lineBox(block);
        const int top = int(box.top()) + shift;
        if (top > height())
            break;
        const QString text = m_lines.value(block.blockNumber());
        if (!text.isEmpty())
            painter.drawText(6, top, width() - 8, int(box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             text);
    }
}

} // namespace zanto
