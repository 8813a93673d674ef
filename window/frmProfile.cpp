/*
 * A top-level window that shows one profile run twice: as a plot in a ProfileView and as rows in a
 * read-only table beside it. The view holds the run. The table, the clipboard copy and the saved
 * file each rebuild their rows from the view's run through ProfileTable, with the locale's number
 * symbols, so all three agree. showRun must set the view before it fills the table, because
 * fillTable reads the run back from the view. Save As, Close and Copy are window actions with
 * shortcuts, also placed in the File and Edit menus.
 */
#include "frmProfile.h"

#include "ModalMessage.h"
#include "NumberSymbols.h"
#include "ProfileExport.h"
#include "ProfileTable.h"
#include "ProfileView.h"
#include "ProgramInfo.h"
#include "SavedFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QTableWidget>
#include <set>

frmProfile::frmProfile(const ProfileRun &run, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmProfile"));
    setWindowTitle(QStringLiteral("Stress Profile"));
    setWindowFlag(Qt::Window);
    // Closing deletes the window, so a pointer to it must not be used after close.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    auto *layout = new QHBoxLayout(client);
    m_view = new ProfileView(client);
    m_table = new QTableWidget(client);
    m_table->setObjectName(QStringLiteral("tableRun"));
    m_table->setAccessibleName(QStringLiteral("Depths of the last run"));
    m_table->setColumnCount(int(ProfileTable::header().size()));
    m_table->setHorizontalHeaderLabels(ProfileTable::header());
    // Widths from the header's words, measured once, rather than every cell
    // measured on every change; the last column takes what is left.
    const QFontMetrics metrics(m_table->horizontalHeader()->font());
    int width = 0;
    for (int c = 0; c < m_table->columnCount(); ++c) {
        // Column 3 is sized by its own header, column 4 by its longest flag text, and the other
        // columns by a sample number; each gets one line height of padding.
        const QString widest = c == 3   ? ProfileTable::header().at(c)
                               : c == 4 ? QStringLiteral("off the plot: z > 10·B")
                                        : QStringLiteral("-000.00");
        m_table->setColumnWidth(c, metrics.horizontalAdvance(widest) + metrics.height());
        width += m_table->columnWidth(c);
    }
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setWordWrap(false);
    // The minimum is the sum of the column widths, both frames and one line height of room, so
    // every column shows at its measured width.
    m_table->setMinimumWidth(width + 2 * m_table->frameWidth() + metrics.height());
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setTabKeyNavigation(false); // Tab goes back to the plot
    m_table->verticalHeader()->setVisible(false);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_table, 0);
    QWidget::setTabOrder(m_view, m_table);

    auto makeAction = [this](const char *name, const QString &text, QKeySequence key,
                             auto command) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
        return action;
    };
    m_saveAs = makeAction("mnuSaveAs", QStringLiteral("Save &As…"),
                          QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveAs(); });
    m_close = makeAction("mnuClose", QStringLiteral("&Close"), QKeySequence(Qt::Key_Escape),
                         [this] { close(); });
    m_copy =
        makeAction("mnuCopy", QStringLiteral("&Copy"), QKeySequence::Copy, [this] { copyRows(); });
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(m_saveAs);
    file->addAction(m_close);
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(m_copy);

    showRun(run);
    // Keyboard focus starts on the plot; Tab then moves to the table.
    m_view->setFocus();
}

void frmProfile::showRun(const ProfileRun &run)
{
    m_view->setRun(run);
    fillTable();
}

const ProfileRun &frmProfile::run() const
{
    return m_view->run();
}

void frmProfile::fillTable()
{
    const QList<QStringList> rows = ProfileTable::rows(m_view->run(), NumberSymbols::of(locale()));
    // Clearing first drops the old items before the row count changes to the new run's.
    m_table->clearContents();
    m_table->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            auto *item = new QTableWidgetItem(rows[r][c]);
            // The depth as typed reads from the left, the numbers line up on the right.
            item->setTextAlignment(c == 0 || c == 4 ? Qt::AlignLeft | Qt::AlignVCenter
                                                    : Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    }
}

void frmProfile::copyRows()
{
    const QList<QStringList> all = ProfileTable::rows(m_view->run(), NumberSymbols::of(locale()));
    // The set gathers the selected cells into one entry per row, in ascending order, so copied
    // rows keep the table's order.
    std::set<int> selected;
    for (const QModelIndex &index : m_table->selectionModel()->selectedIndexes())
        selected.insert(index.row());
    QList<QStringList> rows;
    for (int r = 0; r < all.size(); ++r) {
        // With nothing selected the whole table is copied. With cells selected in rows 2 and 0,
        // rows 0 and 2 are copied.
        if (selected.empty() || selected.count(r))
            rows.append(all[r]);
    }
    QApplication::clipboard()->setText(ProfileTable::tabSeparated(rows));
}

void frmProfile::saveAs()
{
    ProfileExport::SaveDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Save Profile As"));
    dialog.selectFile(QStringLiteral("profile.png"));
    // A cancelled dialog, or one that names no file, leaves nothing written.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The file the dialog named, of the type its suffix says.
    const QString path = dialog.selectedFiles().constFirst();
    // The path and the chosen filter together decide the format; Pdf gives a PDF, and any other
    // format gives a PNG.
    const ProfileExport::Format format =
        ProfileExport::formatFor(path, ProfileExport::formatOf(dialog.selectedNameFilter()));
    saveTo(path, format == ProfileExport::Format::Pdf);
}

bool frmProfile::saveTo(const QString &path, bool pdf)
{
    const QStringList header = ProfileTable::header();
    const QList<QStringList> rows = ProfileTable::rows(m_view->run(), NumberSymbols::of(locale()));
    // The plot as the view draws it, without the selection it shows.
    const QByteArray bytes = pdf ? ProfileExport::pdf(m_view->run(), m_view->look(), header, rows)
                                 : ProfileExport::png(m_view->run(), m_view->look(),
                                                      QSizeF(m_view->size()), header, rows);
    // Empty bytes give a message naming the absolute path. Otherwise SavedFile::write returns its
    // own message, where an empty string means the file was written.
    const QString refusal =
        bytes.isEmpty() ? QStringLiteral("The profile could not be drawn for %1.")
                              .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))
                        : SavedFile::write(path, bytes);
    if (!refusal.isEmpty())
        showModalMessage(this, QMessageBox::Warning, ProgramInfo::Title, refusal);
    // Returns true only when no message was produced, that is, when the file was written.
    return refusal.isEmpty();
}
