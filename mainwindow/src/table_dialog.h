#pragma once
// Table of values…: x from, to and by a step (each a term), and every plotted function's value at
// each x, one column per function headed by its text, copied as tab-separated text or as CSV or
// saved as a CSV file. The rows come from the script core's GraphTable; a large table fills in
// slices between the window's events, with a progress bar, so the window keeps answering, and
// closing the dialog stops the filling.

#include <QAbstractTableModel>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "abacor/script/function_plot.h"
#include "abacor/script/graph_reading.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

namespace abacor {

// Asks where to save a table of values: a file name, or "" on Cancel. Tests replace it with a
// function that answers at once.
using TableSaveFunction = std::function<QString(QWidget* parent)>;

// The file dialog for CSV files; a name without an extension gets ".csv".
QString CsvSaveDialog(QWidget* parent);

// The rows filled so far, each kept as its fields joined by tabs (no number text holds one), so
// that 10,000 rows of 32 functions stay small.
class TableOfValuesModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Empties the table and gives it these column headers.
    void Reset(std::vector<std::string> headers);
    // Adds rows at the end, each its fields.
    void Append(const std::vector<std::vector<std::string>>& rows);
    // The whole table, header first, one line per row, fields joined by `separator` (',' for
    // CSV, quoting where needed, '\t' for tab-separated text).
    std::string Text(char separator) const;
    // The longest text of each column's rows so far.
    const std::vector<std::string>& Widest() const { return m_widest; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<std::string> m_headers;
    std::vector<std::string> m_rows;
    std::vector<std::string> m_widest;
};

class TableOfValuesDialog final : public QDialog {
    Q_OBJECT

public:
    // The range starts as the part of x in view at `zoomFactor`, a step every ten pixels.
    TableOfValuesDialog(QWidget* parent, const GraphFunctionSlots& functions, float zoomFactor,
                        TableSaveFunction saveDialog);

    // More rows than this are refused: choose a larger step.
    static constexpr std::size_t kMaxRows = 100'000;

protected:
    void done(int result) override;

private:
    // Reads the three terms and starts filling the table anew.
    void Fill();
    // One slice of rows, as many as fit in a short time, then back to the event loop.
    void FillSlice();
    void Stop();
    void ShowProblem(const QString& problem);
    void CopyAs(char separator) const;
    void SaveAsCsv();

    GraphFunctionSlots m_functions;
    TableSaveFunction m_saveDialog;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QLineEdit* m_step = nullptr;
    QPushButton* m_fill = nullptr;
    QLabel* m_problem = nullptr;
    QProgressBar* m_progress = nullptr;
    QTableView* m_view = nullptr;
    TableOfValuesModel* m_model = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_copyCsv = nullptr;
    QPushButton* m_save = nullptr;
    QTimer* m_slices = nullptr;
    std::optional<GraphTable> m_table;
    std::size_t m_nextRow = 0;
};

}  // namespace abacor
