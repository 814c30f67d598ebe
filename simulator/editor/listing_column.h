#pragma once

#include <QStringList>
#include <QWidget>

namespace zanto {

class CodeView;

// The column beside the editor's text (EditorListing): for each line of the text, the address
// and word the line assembled to, as the log lists them, painted level with the line.
class ListingColumn : public QWidget {
    Q_OBJECT
public:
    explicit ListingColumn(CodeView &view, QWidget *parent = nullptr);

    void setLines(QStringList lines);
    // One entry per line of the last translation, empty for a line without an address.
    const QStringList &lines() const { return m_lines; }
    QString lineText(int line) const { return m_lines.value(line - 1); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CodeView &m_view;
    QStringList m_lines;
};

} // namespace zanto
