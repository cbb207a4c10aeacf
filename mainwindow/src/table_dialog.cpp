/*
 * Shows a table of values for the plotted functions. Fill works out the From, To and Step terms,
 * asks GraphTable::Make for the table and then fills the model in slices, run by a zero-interval
 * timer between the window's other events. The model keeps each row as one tab-joined string and,
 * per column, its longest text so far, which FillSlice uses to widen the columns; Text builds tab
 * or CSV text from the rows for copying and saving. Each Fill starts afresh: the timer stops, the
 * table and model are cleared, and the copy and save buttons stay off until the last row is in.
 * SaveAsCsv takes its path from the chooser the dialog was built with, and CsvSaveDialog is one
 * such chooser.
 */
#include "table_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "abacor/engine.h"
#include "abacor/widgets/controls.h"
#include "abacor/widgets/qt_text.h"
#include "save_failure.h"
namespace abacor {

namespace {

// A slice of the filling ends after this long, so that the window paints and takes keys and
// clicks between slices; a row of 32 functions takes well under it.
constexpr qint64 kSliceMilliseconds = 12;
// The range first offered: the x in view, a row every ten pixels.
constexpr double kHalfCanvas = 150;
// Both constants are divided by the zoom factor: at a zoom of 2 the dialog offers From -75, To 75
// and Step 5.
constexpr double kPixelsPerStep = 10;

// Every tab ends a field, so "1\t\t3" gives "1", "" and "3", and a row without a tab gives one
// field.
std::vector<std::string> SplitTabs(const std::string& row) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = row.find('\t'); tab != std::string::npos; tab = row.find('\t', start)) {
        fields.push_back(row.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(row.substr(start));
    return fields;
}

// Skips `column` tabs and takes the text up to the next tab or the end. In "1\t2\t3", column 2
// starts at 4 and gives "3"; a column past the last field gives an empty string.
std::string FieldAt(const std::string& row, int column) {
    std::size_t start = 0;
    for (int skipped = 0; skipped < column; ++skipped) {
        start = row.find('\t', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    return row.substr(start, row.find('\t', start) - start);
}

}  // namespace

QString CsvSaveDialog(QWidget* parent) {
    QString path = QFileDialog::getSaveFileName(parent,
                                                QStringLiteral("Save table as CSV"),
                                                QStringLiteral("table.csv"),
                                                QStringLiteral("CSV file (*.csv)"));
    // A name typed without a suffix gets ".csv", so "values" becomes "values.csv", while
    // "values.txt" is kept. An empty path is the user cancelling and is passed on unchanged.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    return path;
}

void TableOfValuesModel::Reset(std::vector<std::string> headers) {
    beginResetModel();
    m_headers = std::move(headers);
    m_rows.clear();
    // Each column's widest text starts empty, so the first row appended sets it.
    m_widest.assign(m_headers.size(), std::string());
    endResetModel();
}

void TableOfValuesModel::Append(const std::vector<std::vector<std::string>>& rows) {
    // An empty batch would give a last row before the first, so nothing is announced for it.
    if (rows.empty()) return;
    const int first = rowCount();
    // The new rows run from first to first + n - 1, both included.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (const std::vector<std::string>& row : rows) {
        m_rows.push_back(JoinFields(row, '\t'));
        for (std::size_t column = 0; column < row.size() && column < m_widest.size(); ++column)
            if (row[column].size() > m_widest[column].size()) m_widest[column] = row[column];
    }
    endInsertRows();
}

std::string TableOfValuesModel::Text(char separator) const {
    const auto line = [separator](const std::vector<std::string>& fields) {
        if (separator == '\t') return JoinFields(fields, separator);
        // CSV quotes a field that needs it; a function's text may hold a comma.
        std::vector<std::string> quoted;
        quoted.reserve(fields.size());
        for (const std::string& field : fields) quoted.push_back(CsvField(field));
        return JoinFields(quoted, separator);
    };
    std::string text = line(m_headers) + '\n';
    // Each stored row is split again so that CSV can quote its fields one by one.
    for (const std::string& row : m_rows) text += line(SplitTabs(row)) + '\n';
    return text;
}

int TableOfValuesModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: an index with a parent has no rows under it.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TableOfValuesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant TableOfValuesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Every cell is right-aligned, so the digits of numbers line up.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
        return {};
    // Rows are stored as one string, so the cell's field is cut out of it on every call.
    const std::string field =
        FieldAt(m_rows[static_cast<std::size_t>(index.row())], index.column());
    // An empty cell is a function without a number there; a screen reader says so.
    if (field.empty() && role == Qt::AccessibleTextRole) return QStringLiteral("no value");
    return ToQString(field);
}

QVariant TableOfValuesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    // Rows are numbered from 1, not from the model's 0.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= columnCount()) return {};
    return ToQString(m_headers[static_cast<std::size_t>(section)]);
}

TableOfValuesDialog::TableOfValuesDialog(QWidget* parent, const GraphFunctionSlots& functions,
                                         float zoomFactor, TableSaveFunction saveDialog)
    : QDialog(parent), m_functions(functions), m_saveDialog(std::move(saveDialog)) {
    setObjectName("tableOfValues");
    setWindowTitle(tr("Table of values"));
    setAttribute(Qt::WA_DeleteOnClose);

    const double zoom = std::abs(static_cast<double>(zoomFactor));
    // The absolute value keeps From below To when the zoom factor is negative.
    m_from = new QLineEdit(ToQString(NumberText(-kHalfCanvas / zoom)), this);
    m_from->setObjectName("from");
    m_to = new QLineEdit(ToQString(NumberText(kHalfCanvas / zoom)), this);
    m_to->setObjectName("to");
    m_step = new QLineEdit(ToQString(NumberText(kPixelsPerStep / zoom)), this);
    m_step->setObjectName("step");
    auto* range = new QFormLayout;
    range->addRow(tr("&From x:"), m_from);
    range->addRow(tr("&To x:"), m_to);
    range->addRow(tr("&Step:"), m_step);
    for (QLineEdit* term : {m_from, m_to, m_step})
        term->setToolTip(tr("A term, worked out as the calculator does: 1/4, P/2, -2^3"));

    m_fill = new QPushButton(tr("F&ill"), this);
    m_fill->setObjectName("fill");
    // Enter anywhere in the dialog presses Fill.
    m_fill->setDefault(true);
    m_problem = new QLabel(this);
    m_problem->setObjectName("problem");
    m_problem->setWordWrap(true);
    m_problem->hide();
    DescribeByText(m_problem, tr("Why the table is empty"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("progress");
    m_progress->hide();
    Describe(m_progress, tr("Rows filled"));

    m_model = new TableOfValuesModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName("table");
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows of one line and one height need not be measured one by one, so a long table fills
    // quickly; the column x tells the rows apart.
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height, the font's height plus 6 pixels, serves every row.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Describe(m_view, tr("Values"), tr("The column x, then one column per plotted function"));

    m_copy = new QPushButton(tr("Cop&y"), this);
    m_copy->setObjectName("copy");
    m_copy->setToolTip(tr("Copies the table as tab-separated text"));
    m_copyCsv = new QPushButton(tr("Copy as CS&V"), this);
    m_copyCsv->setObjectName("copyCsv");
    m_save = new QPushButton(tr("S&ave as CSV…"), this);
    m_save->setObjectName("saveCsv");
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->addButton(m_copy, QDialogButtonBox::ActionRole);
    close->addButton(m_copyCsv, QDialogButtonBox::ActionRole);
    close->addButton(m_save, QDialogButtonBox::ActionRole);

    auto* top = new QHBoxLayout;
    top->addLayout(range, 1);
    top->addWidget(m_fill, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_problem);
    layout->addWidget(m_progress);
    layout->addWidget(m_view, 1);
    layout->addWidget(close);
    resize(560, 420);

    m_slices = new QTimer(this);
    // A zero interval fires whenever the event loop has nothing else to do; each firing runs one
    // slice.
    m_slices->setInterval(0);
    connect(m_slices, &QTimer::timeout, this, &TableOfValuesDialog::FillSlice);
    connect(m_fill, &QPushButton::clicked, this, &TableOfValuesDialog::Fill);
    for (QLineEdit* term : {m_from, m_to, m_step})
        connect(term, &QLineEdit::returnPressed, this, &TableOfValuesDialog::Fill);
    connect(m_copy, &QPushButton::clicked, this, [this] { CopyAs('\t'); });
    connect(m_copyCsv, &QPushButton::clicked, this, [this] { CopyAs(','); });
    connect(m_save, &QPushButton::clicked, this, &TableOfValuesDialog::SaveAsCsv);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Filled at once, so the table offered first is there when the dialog opens.
    Fill();
}

void TableOfValuesDialog::done(int result) {
    // The timer is stopped before the dialog finishes, so no slice starts once it is done.
    Stop();
    QDialog::done(result);
}

void TableOfValuesDialog::Stop() {
    m_slices->stop();
    m_progress->hide();
}

void TableOfValuesDialog::ShowProblem(const QString& problem) {
    m_problem->setText(problem);
    // An empty problem hides the label.
    m_problem->setVisible(!problem.isEmpty());
}

void TableOfValuesDialog::Fill() {
    Stop();
    m_table.reset();
    m_model->Reset({});
    for (QPushButton* button : {m_copy, m_copyCsv, m_save}) button->setEnabled(false);

    struct Bound {
        QLineEdit* term;
        const char* name;
        double value = 0;
    };
    // From, To and Step, in the order GraphTable::Make takes them.
    std::array<Bound, 3> bounds{{{m_from, "From x"}, {m_to, "To x"}, {m_step, "Step"}}};
    for (Bound& bound : bounds) {
        const std::optional<double> value = ValueOfXTerm(ToStdString(bound.term->text()));
        // The first term that has no value stops the fill and gets the focus; the terms after it
        // are not checked.
        if (!value) {
            ShowProblem(tr("%1 has no value.").arg(QString::fromLatin1(bound.name)));
            bound.term->setFocus();
            return;
        }
        bound.value = *value;
    }
    std::string error;
    m_table =
        GraphTable::Make(m_functions, bounds[0].value, bounds[1].value, bounds[2].value, &error);
    if (!m_table) {
        // The core's reasons are written for the command line, in lower case without a full
        // stop; the dialog's other messages are sentences.
        QString sentence = ToQString(error);
        // The reason's first letter is raised and a full stop added when missing.
        if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
        if (!sentence.endsWith(QLatin1Char('.'))) sentence += QLatin1Char('.');
        ShowProblem(sentence);
        return;
    }
    if (m_table->Slots().empty()) {
        ShowProblem(tr("No function is plotted."));
        m_table.reset();
        return;
    }
    // The row count is checked before any row is made; %L groups the digits as the locale does.
    if (m_table->RowCount() > kMaxRows) {
        ShowProblem(tr("The table would have %L1 rows, more than %L2: choose a larger step.")
                        .arg(m_table->RowCount())
                        .arg(kMaxRows));
        m_table.reset();
        return;
    }
    ShowProblem({});
    // The x column comes first, then the table's own headers.
    std::vector<std::string> headers{"x"};
    headers.insert(headers.end(), m_table->Headers().begin(), m_table->Headers().end());
    m_model->Reset(std::move(headers));
    m_nextRow = 0;
    // The range fits an int because RowCount is at most kMaxRows here.
    m_progress->setRange(0, static_cast<int>(m_table->RowCount()));
    m_progress->setValue(0);
    m_progress->show();
    // The first slice fills at once, so that a small table is there when the dialog opens, and
    // the columns take the width of its numbers: a number cut short would read wrong.
    FillSlice();
    m_view->resizeColumnsToContents();
    // The timer starts only when rows remain after the first slice.
    if (m_table && m_nextRow < m_table->RowCount()) m_slices->start();
}

void TableOfValuesDialog::FillSlice() {
    if (!m_table) return Stop();
    QElapsedTimer slice;
    slice.start();
    std::vector<std::vector<std::string>> rows;
    // At least one row a slice, however slow the functions.
    do {
        rows.push_back(m_table->Row(m_nextRow));
        ++m_nextRow;
    } while (m_nextRow < m_table->RowCount() && slice.elapsed() < kSliceMilliseconds);
    m_model->Append(rows);
    // A column grows to its longest number so far: a number cut short would read wrong.
    const std::vector<std::string>& widest = m_model->Widest();
    // Room for the focus frame on both sides, plus 8 pixels.
    const int margin = 2 * m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    for (std::size_t column = 0; column < widest.size(); ++column) {
        const int needed =
            m_view->fontMetrics().horizontalAdvance(ToQString(widest[column])) + margin;
        const int at = static_cast<int>(column);
        // Columns only grow, so a column the user has widened beyond its numbers keeps its width.
        if (needed > m_view->columnWidth(at)) m_view->setColumnWidth(at, needed);
    }
    m_progress->setValue(static_cast<int>(m_nextRow));
    if (m_nextRow < m_table->RowCount()) return;
    Stop();
    // Copy and save are enabled only once every row is in, so they never take a partial table.
    for (QPushButton* button : {m_copy, m_copyCsv, m_save}) button->setEnabled(true);
}

void TableOfValuesDialog::CopyAs(char separator) const {
    // Copies the text of the whole table, headers included.
    QGuiApplication::clipboard()->setText(ToQString(m_model->Text(separator)));
}

void TableOfValuesDialog::SaveAsCsv() {
    const QString path = m_saveDialog(this);
    // An empty path means the user cancelled the chooser.
    if (path.isEmpty()) return;
    // Written beside the file and put in its place at the end: a failed save leaves the file
    // there was as it was.
    QSaveFile file(path);
    const std::string text = m_model->Text(',');
    // Each step runs only if the one before it succeeded: a failed open writes nothing, and a
    // short write is never committed.
    const bool saved = file.open(QIODevice::WriteOnly) &&
                       file.write(text.data(), static_cast<qint64>(text.size())) ==
                           static_cast<qint64>(text.size()) &&
                       file.commit();
    if (saved) return;
    // The reason is taken from the file at the step that failed.
    const QString problem = file.errorString();
    // Shown window-modal over this dialog; the user's choice of path is given back in the message.
    ShowSaveFailure(this, tr("Save table"), path, problem);
}

}  // namespace abacor
