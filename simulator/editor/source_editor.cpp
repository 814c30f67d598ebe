#include "simulator/editor/source_editor.h"

#include "assembler/assembly_files.h"
#include "common/text/decode.h"
#include "common/ui/lasting_file_dialog.h"
#include "common/ui/message_sink.h"
#include "core/machine/program_store.h"
#include "simulator/editor/code_view.h"
#include "simulator/editor/editor_questions.h"
#include "simulator/editor/listing_column.h"
#include "simulator/editor/source_file.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

namespace zanto {

namespace {

QString normalizedLineEnds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *made = new QPushButton(caption, parent);
    made->setObjectName(QLatin1String(name));
    made->setFocusPolicy(Qt::NoFocus); // the typing stays in the text
    return made;
}

} // namespace

SourceEditor::SourceEditor(MessageSink &messages, EditorQuestions &questions, Hooks hooks,
                           QWidget *parent)
    : QWidget(parent, Qt::Window), m_messages(messages), m_questions(questions),
      m_hooks(std::move(hooks)), m_analysis(std::make_shared<SourceAnalysis>())
{
    setObjectName(QStringLiteral("SourceEditor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    build();
    setPath(QDir::current().filePath(QStringLiteral("untitled.asm")));
}

SourceEditor::~SourceEditor()
{
    letBlink();
    // Gone with the simulator, or in any other way than a close the student settled: what was
    // typed stays in the recovery file, also the last keys before the rest.
    if (!m_closeSettled && isModified())
        (void)writeFileAtomically(recoveryPath(), currentText().toStdString());
}

void SourceEditor::build()
{
    resize(860, 640);
    auto *layout = new QVBoxLayout(this);

    auto *buttons = new QHBoxLayout;
    QPushButton *open =
        button(this, "EditorOpen", QCoreApplication::translate("Editor", "開く..."));
    QPushButton *saveButton =
        button(this, "EditorSave", QCoreApplication::translate("Editor", "保存"));
    QPushButton *saveAsButton =
        button(this, "EditorSaveAs", QCoreApplication::translate("Editor", "名前を付けて保存..."));
    QPushButton *assemble = button(this, "EditorAssemble",
                                   QCoreApplication::translate("Editor", "アセンブルして読み込む"));
    assemble->setToolTip(QStringLiteral("Ctrl+Enter"));
    saveButton->setToolTip(QStringLiteral("Ctrl+S"));
    for (QPushButton *b : {open, saveButton, saveAsButton})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(assemble);
    layout->addLayout(buttons);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    m_text = new CodeView(this);
    m_listing = new ListingColumn(*m_text, this);
    m_listing->setFixedWidth(m_text->fontMetrics().horizontalAdvance(
                                 QCoreApplication::translate("Assembler", "アドレス=%1  機械語=%2")
                                     .arg(QStringLiteral("29"), QStringLiteral("FF"))) +
                             16);
    middle->addWidget(m_text, 1);
    middle->addWidget(m_listing);
    layout->addLayout(middle, 1);

    m_errors = new QListWidget(this);
    m_errors->setObjectName(QStringLiteral("EditorErrors"));
    m_errors->setMaximumHeight(120);
    layout->addWidget(m_errors);

    auto *footer = new QHBoxLayout;
    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("EditorCounts"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("EditorStatus"));
    m_status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer->addWidget(m_counts);
    footer->addWidget(m_status, 1);
    layout->addLayout(footer);

    connect(open, &QPushButton::clicked, this, &SourceEditor::chooseFileToOpen);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(saveAsButton, &QPushButton::clicked, this,
            [this] { chooseSaveName([this](const QString &path) { saveAs(path); }); });
    connect(assemble, &QPushButton::clicked, this, &SourceEditor::assembleAndLoad);
    for (const QKeySequence &key : {QKeySequence(Qt::CTRL | Qt::Key_Return),
                                    QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, this,
                &SourceEditor::assembleAndLoad);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            [this] { save(); });

    connect(m_errors, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { goToLine(item->data(Qt::UserRole).toInt()); });
    connect(m_text, &CodeView::gutterClicked, this, &SourceEditor::toggleBreakpointAt);
    m_text->setBreakpointTest([this](int line) {
        const int address = addressOfLine(line);
        return m_hooks.store && address >= 0 && address < kMemoryWords &&
               m_hooks.store->breakpoints.test(static_cast<std::size_t>(address));
    });

    m_blinkRest.setSingleShot(true);
    m_blinkRest.setInterval(kBlinkRestMs);
    connect(&m_blinkRest, &QTimer::timeout, this, &SourceEditor::stopBlinking);
    m_text->installEventFilter(this);
    m_text->viewport()->installEventFilter(this);

    // One translation once typing rests: a single shot, so that at rest nothing wakes.
    m_analysisTimer.setSingleShot(true);
    m_analysisTimer.setInterval(kAnalysisDelayMs);
    connect(&m_analysisTimer, &QTimer::timeout, this, &SourceEditor::analyzeNow);
    // Colouring changes the document too, but not its text: only typing starts the timer.
    connect(m_text->document(), &QTextDocument::contentsChanged, this, [this] {
        if (currentText() != m_analyzedText)
            m_analysisTimer.start();
    });
}

QString SourceEditor::currentText() const
{
    // The raw text: toPlainText() would turn a no-break space into a space.
    QString text = m_text->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

bool SourceEditor::isModified() const
{
    return currentText() != m_savedText;
}

QString SourceEditor::recoveryPath() const
{
    return recoveryPathFor(m_path);
}

void SourceEditor::setPath(const QString &path)
{
    m_path = QFileInfo(path).absoluteFilePath();
    setWindowTitle(QCoreApplication::translate("Editor", "ソースエディタ — %1")
                       .arg(QFileInfo(m_path).fileName()));
}

void SourceEditor::setSavedText(const QString &text)
{
    m_savedText = text;
}

void SourceEditor::analyzeNow()
{
    m_analysisTimer.stop();
    m_analyzedText = currentText();
    m_analysis = std::make_shared<SourceAnalysis>(analyzeSource(m_analyzedText.toStdString()));
    showAnalysis();
    keepRecovery();
}

void SourceEditor::showAnalysis()
{
    m_text->setAnalysis(m_analysis);

    QStringList listing;
    for (const ListedLine &line : m_analysis->lines)
        listing << fromStd(line.listing);
    m_listing->setLines(listing);

    m_errors->clear();
    int errors = 0;
    int warnings = 0;
    for (const SourceMark &mark : m_analysis->marks) {
        const bool error = mark.severity == MarkSeverity::Error;
        (error ? errors : warnings) += 1;
        auto *item =
            new QListWidgetItem((error ? QCoreApplication::translate("Editor", "%1行目　エラー：%2")
                                       : QCoreApplication::translate("Editor", "%1行目　警告：%2"))
                                    .arg(mark.line)
                                    .arg(fromStd(mark.text)),
                                m_errors);
        item->setData(Qt::UserRole, mark.line);
        item->setForeground(error ? QColor(0xC6, 0x28, 0x28) : QColor(0xB2, 0x6A, 0x00));
    }
    m_counts->setText(errors + warnings == 0
                          ? QCoreApplication::translate("Editor", "エラーも警告もありません")
                          : QCoreApplication::translate("Editor", "エラー %1 件，警告 %2 件")
                                .arg(errors)
                                .arg(warnings));
}

int SourceEditor::addressOfLine(int line) const
{
    if (line < 1 || static_cast<std::size_t>(line) > m_analysis->lines.size())
        return -1;
    return m_analysis->lines[static_cast<std::size_t>(line - 1)].address;
}

void SourceEditor::goToLine(int line)
{
    const QTextBlock block = m_text->document()->findBlockByNumber(line - 1);
    if (!block.isValid())
        return;
    m_text->setTextCursor(QTextCursor(block));
    m_text->centerCursor();
    m_text->setFocus();
}

// ---- Files ----

void SourceEditor::keepRecovery()
{
    if (!isModified()) {
        if (!m_holdRecovery)
            dropRecovery();
        return;
    }
    // Failing to keep a copy must not stop the typing; the next rest tries again.
    (void)writeFileAtomically(recoveryPath(), currentText().toStdString());
}

void SourceEditor::dropRecovery()
{
    if (QFileInfo(recoveryPath()).isFile())
        QFile::remove(recoveryPath());
}

bool SourceEditor::openFile(const QString &path)
{
    QString text;
    if (QFileInfo::exists(path)) {
        const SourceFileRead read = readSourceFile(path);
        if (!read.text) {
            m_messages.message(this, read.error);
            return false;
        }
        text = normalizedLineEnds(*read.text);
    }
    setPath(path);
    setSavedText(text);
    m_holdRecovery = false;
    m_loaded.clear();
    m_text->setPlainText(text);
    m_status->setText(QFileInfo::exists(path)
                          ? QCoreApplication::translate("Editor", "%1 を開きました．").arg(m_path)
                          : QCoreApplication::translate("Editor", "新しいファイルです．"));

    // A recovery file that holds something else is what was typed when the editor last ended
    // without a save.
    const QString recovery = recoveryPath();
    if (QFileInfo(recovery).isFile()) {
        const SourceFileRead kept = readSourceFile(recovery);
        const QString keptText = kept.text ? normalizedLineEnds(*kept.text) : QString();
        if (kept.text && keptText != text) {
            m_holdRecovery = true;
            m_questions.ask(this,
                            QCoreApplication::translate(
                                "Editor", "%1 には保存されていない編集内容が残っています"
                                          "（前回，保存せずに終了しました）．\n復元しますか？")
                                .arg(QFileInfo(m_path).fileName()),
                            {QCoreApplication::translate("Editor", "復元する"),
                             QCoreApplication::translate("Editor", "破棄する")},
                            [this, keptText](int answer) {
                                if (answer >= 0)
                                    m_holdRecovery = false;
                                if (answer == 0) {
                                    m_text->setPlainText(keptText);
                                    m_status->setText(QCoreApplication::translate(
                                        "Editor", "保存されていなかった編集内容を復元しました．"));
                                    analyzeNow();
                                } else if (answer == 1) {
                                    dropRecovery();
                                }
                            });
        } else if (kept.text) {
            dropRecovery();
        }
    }
    analyzeNow();
    return true;
}

bool SourceEditor::save()
{
    return saveAs(m_path);
}

bool SourceEditor::saveAs(const QString &path)
{
    const QString text = currentText();
    const WriteError error = writeSourceFile(path, text);
    if (error.failed()) {
        m_messages.message(
            this, QCoreApplication::translate("Editor", "ソースファイルを保存できません．\n%1\n%2\n"
                                                        "入力した内容はこのウィンドウにそのまま"
                                                        "残っています．")
                      .arg(QFileInfo(path).absoluteFilePath(), error.message));
        m_status->setText(QCoreApplication::translate("Editor", "保存できませんでした．"));
        return false;
    }
    const QString oldRecovery = recoveryPath();
    setPath(path);
    setSavedText(text);
    m_holdRecovery = false;
    if (oldRecovery != recoveryPath() && QFileInfo(oldRecovery).isFile())
        QFile::remove(oldRecovery);
    dropRecovery();
    m_status->setText(QCoreApplication::translate("Editor", "%1 に保存しました．").arg(m_path));
    return true;
}

void SourceEditor::chooseSaveName(std::function<void(const QString &)> then)
{
    auto *dialog =
        new QFileDialog(this, QCoreApplication::translate("Editor", "名前を付けて保存"),
                        QFileInfo(m_path).absolutePath(),
                        QCoreApplication::translate("Editor", "アセンブリソース (*.asm *.ASM)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    useLastingIcons(*dialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("asm"));
    dialog->selectFile(QFileInfo(m_path).fileName());
    connect(dialog, &QFileDialog::fileSelected, this, std::move(then));
    dialog->open();
}

void SourceEditor::chooseFileToOpen()
{
    auto *dialog =
        new QFileDialog(this, QCoreApplication::translate("Editor", "ソースファイルを開く"),
                        QFileInfo(m_path).absolutePath(),
                        QCoreApplication::translate("Editor", "アセンブリソース (*.asm *.ASM)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    useLastingIcons(*dialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString &path) { whenChangesSettled([this, path] { openFile(path); }); });
    dialog->open();
}

void SourceEditor::whenChangesSettled(std::function<void()> then)
{
    if (!isModified()) {
        then();
        return;
    }
    m_questions.ask(
        this,
        QCoreApplication::translate("Editor", "%1 への変更は保存されていません．保存しますか？")
            .arg(QFileInfo(m_path).fileName()),
        {QCoreApplication::translate("Editor", "保存する"),
         QCoreApplication::translate("Editor", "保存しない"),
         QCoreApplication::translate("Editor", "キャンセル")},
        [this, then = std::move(then)](int answer) {
            if (answer == 0 && save())
                then();
            else if (answer == 1) {
                dropRecovery();
                then();
            }
        });
}

void SourceEditor::stopBlinking()
{
    if (!m_text->hasFocus() || m_flashTime > 0 || QApplication::cursorFlashTime() <= 0)
        return;
    // The flash time is the application's; it is put back as soon as the caret moves on.
    m_flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
}

void SourceEditor::letBlink()
{
    if (m_flashTime > 0) {
        QApplication::setCursorFlashTime(m_flashTime);
        m_flashTime = 0;
    }
}

bool SourceEditor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
        letBlink();
        m_blinkRest.start();
        break;
    case QEvent::FocusOut:
        letBlink();
        m_blinkRest.stop();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SourceEditor::closeEvent(QCloseEvent *event)
{
    if (!m_closeSettled && isModified()) {
        // Kept on disk before the question: the simulator may end while it is open.
        keepRecovery();
        event->ignore();
        whenChangesSettled([this] {
            m_closeSettled = true;
            // Not from inside this close event, which has been refused already.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        });
        return;
    }
    event->accept();
}

// ---- Assembling, running, breakpoints ----

void SourceEditor::assembleAndLoad()
{
    analyzeNow();
    // The log lists the source as it is in the file, so the file is saved first.
    if ((isModified() || !QFileInfo::exists(m_path)) && !save())
        return;
    const QFileInfo source(m_path);
    const auto names = outputNames(source.fileName());
    if (!names) {
        m_messages.message(this, QCoreApplication::translate(
                                     "Editor", "ファイル名が3文字より短いため，機械語ファイル名と"
                                               "ログファイル名を決められません．"));
        return;
    }
    const QString hexPath = source.dir().filePath(names->hexName);
    const AssemblyRun run = assembleFile(m_path, hexPath, source.dir().filePath(names->logName));
    analyzeNow();
    switch (run.outcome) {
    case AssemblyOutcome::Written: {
        // Known before the load, whose reset asks for the running line.
        m_loaded.take(run.translation);
        const std::size_t loaded = m_loaded.words.size();
        const QString failed = m_hooks.load ? m_hooks.load(hexPath) : QString();
        if (!failed.isEmpty()) {
            m_loaded.clear();
            m_messages.message(this, failed);
            return;
        }
        m_status->setText(
            QCoreApplication::translate("Editor", "%1 を書き，%2 語を読み込みました．%3")
                .arg(names->hexName)
                .arg(loaded)
                .arg(run.warning));
        return;
    }
    case AssemblyOutcome::SourceErrors:
        m_status->setText(run.message);
        if (m_errors->count() > 0) {
            m_errors->setCurrentRow(0);
            goToLine(m_errors->item(0)->data(Qt::UserRole).toInt());
        }
        return;
    case AssemblyOutcome::Refused:
    case AssemblyOutcome::WriteFailed:
        m_status->setText(QCoreApplication::translate("Editor", "アセンブルできませんでした．"));
        m_messages.message(this, run.message);
        return;
    }
}

void SourceEditor::setRunningAddress(int address, const std::uint8_t *memory)
{
    m_text->setRunningLine(m_loaded.lineOf(address, memory, *m_analysis));
}

int SourceEditor::runningLine() const
{
    return m_text->runningLine();
}

void SourceEditor::showBreakpoints()
{
    m_text->gutter()->update();
}

void SourceEditor::toggleBreakpointAt(int line)
{
    const int address = addressOfLine(line);
    if (!m_hooks.store || address < 0 || address >= kMemoryWords)
        return;
    m_hooks.store->breakpoints.flip(static_cast<std::size_t>(address));
    showBreakpoints();
    if (m_hooks.breakpointsChanged)
        m_hooks.breakpointsChanged();
}

} // namespace zanto
