#include "simulator/editor/code_view.h"

#include <QFontDatabase>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QToolTip>

namespace zanto {

namespace {

QTextCharFormat tokenFormat(TokenKind kind)
{
    QTextCharFormat format;
    switch (kind) {
    case TokenKind::Title:
        format.setForeground(QColor(0x1B, 0x5E, 0x20));
        format.setFontWeight(QFont::Bold);
        break;
    case TokenKind::Comment:
        format.setForeground(QColor(0x2E, 0x7D, 0x32));
        format.setFontItalic(true);
        break;
    case TokenKind::Label:
        format.setForeground(QColor(0x1A, 0x23, 0x7E));
        format.setFontWeight(QFont::Bold);
        break;
    case TokenKind::Mnemonic:
        format.setForeground(QColor(0x6A, 0x1B, 0x9A));
        format.setFontWeight(QFont::Bold);
        break;
    case TokenKind::Decimal:
        format.setForeground(QColor(0x00, 0x69, 0x5C));
        break;
    case TokenKind::Hexadecimal:
        format.setForeground(QColor(0xBF, 0x36, 0x0C));
        break;
    case TokenKind::Reference:
        format.setForeground(QColor(0x15, 0x65, 0xC0));
        break;
    case TokenKind::Ignored:
        format.setForeground(QColor(0x9E, 0x9E, 0x9E));
        format.setFontStrikeOut(true);
        break;
    }
    return format;
}

const QColor kErrorColour(0xD3, 0x2F, 0x2F);
const QColor kWarningColour(0xEF, 0x8F, 0x00);
const QColor kBreakpointColour(0xE5, 0x39, 0x35);

const QColor &markColour(MarkSeverity severity)
{
    return severity == MarkSeverity::Error ? kErrorColour : kWarningColour;
}

template <typename T> std::vector<std::vector<const T *>> byLine(const std::vector<T> &items)
{
    std::vector<std::vector<const T *>> lines;
    for (const T &item : items) {
        if (item.line < 1)
            continue;
        if (lines.size() < static_cast<std::size_t>(item.line))
            lines.resize(static_cast<std::size_t>(item.line));
        lines[static_cast<std::size_t>(item.line - 1)].push_back(&item);
    }
    return lines;
}

template <typename T>
const std::vector<const T *> &ofLine(const std::vector<std::vector<const T *>> &lines, int line)
{
    static const std::vector<const T *> none;
    return line >= 1 && static_cast<std::size_t>(line) <= lines.size()
               ? lines[static_cast<std::size_t>(line - 1)]
               : none;
}

} // namespace

SourceHighlighter::SourceHighlighter(QTextDocument *document) : QSyntaxHighlighter(document) {}

void SourceHighlighter::setAnalysis(std::shared_ptr<const SourceAnalysis> analysis)
{
    m_analysis = std::move(analysis);
    m_tokens = m_analysis ? byLine(m_analysis->tokens) : decltype(m_tokens){};
    m_marks = m_analysis ? byLine(m_analysis->marks) : decltype(m_marks){};
    rehighlight();
}

void SourceHighlighter::highlightBlock(const QString &text)
{
    const int line = currentBlock().blockNumber() + 1;
    const auto clip = [&](int start, int length) {
        return std::max(0, std::min(length, int(text.size()) - start));
    };
    for (const SourceToken *token : ofLine(m_tokens, line))
        setFormat(token->start, clip(token->start, token->length), tokenFormat(token->kind));
    for (const SourceMark *mark : ofLine(m_marks, line)) {
        const int length = clip(mark->start, mark->length);
        for (int i = 0; i < length; ++i) {
            QTextCharFormat format = this->format(mark->start + i);
            format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            format.setUnderlineColor(markColour(mark->severity));
            setFormat(mark->start + i, 1, format);
        }
    }
}

class CodeGutter : public QWidget {
public:
    explicit CodeGutter(CodeView *view) : QWidget(view), m_view(view)
    {
        setObjectName(QStringLiteral("EditorGutter"));
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return {m_view->gutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent *event) override { m_view->paintGutter(event); }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            if (const int line = m_view->lineAtGutter(int(event->position().y())); line > 0)
                emit m_view->gutterClicked(line);
    }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(event);
            const QString text = m_view->marksOfLine(m_view->lineAtGutter(help->pos().y()));
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, this);
            return true;
        }
        return QWidget::event(event);
    }

private:
    CodeView *m_view;
};

CodeView::CodeView(QWidget *parent)
    : QPlainTextEdit(parent), m_gutter(new CodeGutter(this)),
      m_highlighter(new SourceHighlighter(document()))
{
    setObjectName(QStringLiteral("EditorText"));
    // Sources line their fields up with blanks and tabs.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeView::updateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeView::updateGutter);
    updateGutterWidth();
}

const QColor &CodeView::runningLineColour()
{
    static const QColor colour(0xFF, 0xF1, 0x76);
    return colour;
}

QWidget *CodeView::gutter() const
{
    return m_gutter;
}

int CodeView::gutterWidth() const
{
    int digits = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10)
        ++digits;
    // The mark, the number, the breakpoint dot and the arrow of the running line.
    return 14 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3) + 26;
}

void CodeView::updateGutterWidth()
{
    setViewportMargins(gutterWidth(), 0, 0, 0);
}

void CodeView::updateGutter(const QRect &rect, int dy)
{
    if (dy != 0)
        m_gutter->scroll(0, dy);
    else
        m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
}

void CodeView::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_gutter->setGeometry(area.left(), area.top(), gutterWidth(), area.height());
}

void CodeView::setAnalysis(std::shared_ptr<const SourceAnalysis> analysis)
{
    m_analysis = std::move(analysis);
    m_highlighter->setAnalysis(m_analysis);
    m_gutter->update();
}

void CodeView::setRunningLine(int line)
{
    if (line == m_runningLine)
        return;
    m_runningLine = line;
    showRunningLine();
    m_gutter->update();
}

void CodeView::showRunningLine()
{
    QList<QTextEdit::ExtraSelection> selections;
    const QTextBlock block = document()->findBlockByNumber(m_runningLine - 1);
    if (m_runningLine > 0 && block.isValid()) {
        QTextEdit::ExtraSelection running;
        running.format.setBackground(runningLineColour());
        running.format.setProperty(QTextFormat::FullWidthSelection, true);
        running.cursor = QTextCursor(block);
        selections.append(running);
    }
    setExtraSelections(selections);
}

int CodeView::lineAtGutter(int y) const
{
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() > y)
            break;
        if (y < box.bottom())
            return block.blockNumber() + 1;
    }
    return 0;
}

QString CodeView::marksOfLine(int line) const
{
    QStringList texts;
    if (m_analysis)
        for (const SourceMark &mark : m_analysis->marks)
            if (mark.line == line)
                texts << QString::fromStdString(mark.text);
    return texts.join(QLatin1Char('\n'));
}

QString CodeView::toolTipAt(const QPoint &viewportPoint) const
{
    if (!m_analysis)
        return {};
    const QTextCursor cursor = cursorForPosition(viewportPoint);
    const int line = cursor.blockNumber() + 1;
    const int at = cursor.positionInBlock();
    // The cursor stands between characters: the one under the pointer is before or after it.
    const auto covers = [at](int start, int length) {
        return at >= start && at <= start + length;
    };
    QStringList texts;
    for (const SourceMark &mark : m_analysis->marks)
        if (mark.line == line && covers(mark.start, mark.length))
            texts << QString::fromStdString(mark.text);
    if (!texts.isEmpty())
        return texts.join(QLatin1Char('\n'));
    for (const SourceToken &token : m_analysis->tokens) {
        if (token.line != line || token.kind != TokenKind::Mnemonic ||
            !covers(token.start, token.length))
            continue;
        return QString::fromStdString(token.hover);
    }
    return {};
}

bool CodeView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QPoint inViewport = viewport()->mapFrom(this, help->pos());
        const QString text = toolTipAt(inViewport);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QPlainTextEdit::event(event);
}

void CodeView::paintGutter(QPaintEvent *event)
{
    QPainter painter(m_gutter);
    painter.fillRect(event->rect(), QColor(0xF0, 0xF0, 0xF0));
    painter.setRenderHint(QPainter::Antialiasing);
    const int width = m_gutter->width();
    const int digitsRight = width - 26;
    std::vector<std::vector<const SourceMark *>> markLines;
    if (m_analysis)
        markLines = byLine(m_analysis->marks);
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() > event->rect().bottom())
            break;
        if (!block.isVisible() || box.bottom() < event->rect().top())
            continue;
        const int line = block.blockNumber() + 1;
        const int top = int(box.top());
        const int height = int(box.height());
        const int middle = top + height / 2;

        // An error outweighs a warning on the same line.
        const auto &marks = ofLine(markLines, line);
        if (!marks.empty()) {
            bool error = false;
            for (const SourceMark *mark : marks)
                error = error || mark->severity == MarkSeverity::Error;
            painter.setPen(Qt::NoPen);
            painter.setBrush(error ? kErrorColour : kWarningColour);
            if (error) {
                painter.drawRect(2, middle - 4, 8, 8);
            } else {
                QPainterPath triangle;
                triangle.moveTo(6, middle - 5);
                triangle.lineTo(11, middle + 4);
                triangle.lineTo(1, middle + 4);
                triangle.closeSubpath();
                painter.drawPath(triangle);
            }
        }

        painter.setPen(line == m_runningLine ? Qt::black : QColor(0x80, 0x80, 0x80));
        painter.drawText(12, top, digitsRight - 12, height, Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(line));

        if (m_hasBreakpoint && m_hasBreakpoint(line)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kBreakpointColour);
            painter.drawEllipse(QPointF(digitsRight + 8, middle), 5, 5);
        }
        if (line == m_runningLine) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x2E, 0x7D, 0x32));
            QPainterPath arrow;
            arrow.moveTo(width - 10, middle - 5);
            arrow.lineTo(width - 2, middle);
            arrow.lineTo(width - 10, middle + 5);
            arrow.closeSubpath();
            painter.drawPath(arrow);
        }
    }
}

} // namespace zanto
