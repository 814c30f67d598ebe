#pragma once

#include "assembler/source_analysis.h"

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextBlock>

#include <functional>
#include <memory>
#include <vector>

namespace zanto {

// Colours every line from the source analysis and underlines its marks: red for an error,
// orange for a warning.
class SourceHighlighter : public QSyntaxHighlighter {
public:
    explicit SourceHighlighter(QTextDocument *document);
    void setAnalysis(std::shared_ptr<const SourceAnalysis> analysis);

protected:
    void highlightBlock(const QString &text) override;

private:
    std::shared_ptr<const SourceAnalysis> m_analysis;
    std::vector<std::vector<const SourceToken *>> m_tokens; // by line from 0
    std::vector<std::vector<const SourceMark *>> m_marks;
};

class CodeGutter;

// The text of the source editor (EditorText): line numbers in a gutter on its left, with a mark
// for each line's errors and warnings, a red dot for a breakpoint at the line's address and an
// arrow at the line that runs; the running line is also lit across the text. The pointer resting
// on a mark shows its text, on a mnemonic what the instruction does.
class CodeView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeView(QWidget *parent = nullptr);

    void setAnalysis(std::shared_ptr<const SourceAnalysis> analysis);
    const SourceAnalysis *analysis() const { return m_analysis.get(); }
    // Lines from 1; 0 for none.
    void setRunningLine(int line);
    int runningLine() const { return m_runningLine; }
    // Whether a line's address is marked as a breakpoint.
    void setBreakpointTest(std::function<bool(int line)> test) { m_hasBreakpoint = std::move(test); }

    QWidget *gutter() const;
    int gutterWidth() const;
    // What the pointer shows at a point of the viewport: a mark's text or an instruction's line.
    QString toolTipAt(const QPoint &viewportPoint) const;
    // The gutter's tool tip for a line: the texts of its marks.
    QString marksOfLine(int line) const;
    // The line (from 1) of a gutter point.
    int lineAtGutter(int y) const;

    static const QColor &runningLineColour();
    // The geometry of the lines shown, for the listing column that stands level with them.
    QTextBlock firstShownBlock() const { return firstVisibleBlock(); }
    QRectF lineBox(const QTextBlock &block) const
    {
        return blockBoundingGeometry(block).translated(contentOffset());
    }

signals:
    // A click in the gutter beside a line.
    void gutterClicked(int line);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class CodeGutter;
    void paintGutter(QPaintEvent *event);
    void updateGutterWidth();
    void updateGutter(const QRect &rect, int dy);
    void showRunningLine();

    CodeGutter *m_gutter;
    SourceHighlighter *m_highlighter;
    std::shared_ptr<const SourceAnalysis> m_analysis;
    int m_runningLine = 0;
    std::function<bool(int)> m_hasBreakpoint;
};

} // namespace zanto
