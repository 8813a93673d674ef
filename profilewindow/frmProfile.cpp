#include "frmProfile.h"

#include "BulbView.h"
#include "ModalMessage.h"
#include "NumberSymbols.h"
#include "PageExport.h"
#include "PlotFrame.h"
#include "ProfileView.h"
#include "ProgramInfo.h"
#include "RunTable.h"
#include "RunTableView.h"
#include "SaveAsDialog.h"
#include "SavedFile.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <algorithm>

frmProfile::frmProfile(const FinishedRun &run, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmProfile"));
    setWindowTitle(QStringLiteral("Stress Profile"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    auto *layout = new QHBoxLayout(client);
    // Two pages, the profile and the pressure bulb, beside the run's table.
    m_pages = new QTabWidget(client);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->setDocumentMode(true);
    // Pages change from the View menu (Ctrl+1, Ctrl+2) or with a click;
    // Tab goes between the page and the table.
    m_pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_profile = new ProfileView(m_pages);
    m_bulb = new BulbView(m_pages);
    m_pages->addTab(m_profile, QStringLiteral("Profile"));
    m_pages->addTab(m_bulb, QStringLiteral("Pressure Bulb"));
    m_table = new RunTableView(client);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_table, 0);
    // The selected rows are the pages' highlighted points, and a click on a
    // point selects its row.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { highlightSelected(); });
    for (PlotView *page : {static_cast<PlotView *>(m_profile), static_cast<PlotView *>(m_bulb)}) {
        // Tab goes from the page in view to the table.
        QWidget::setTabOrder(page, m_table);
        connect(page, &PlotView::depthClicked, m_table, &RunTableView::selectOnly);
    }
    createActions();

    showRun(run);
    m_table->horizontalHeader()->setVisible(true);
    fitToContents();
    m_profile->setFocus();
}

void frmProfile::createActions()
{
    auto makeAction = [this](const char *name, const QString &text, QKeySequence key,
                             auto command) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
        return action;
    };
    QAction *saveAs = makeAction("mnuSaveAs", QStringLiteral("Save &As…"),
                                 QKeySequence(Qt::CTRL | Qt::Key_S), [this] { this->saveAs(); });
    QAction *close = makeAction("mnuClose", QStringLiteral("&Close"), QKeySequence(Qt::Key_Escape),
                                [this] { this->close(); });
    QAction *copy =
        makeAction("mnuCopy", QStringLiteral("&Copy"), QKeySequence::Copy, [this] { copyRows(); });
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(saveAs);
    file->addAction(close);
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(copy);

    // The View menu names the page shown, and shows the other.
    m_showProfile = makeAction("mnuViewProfile", QStringLiteral("&Profile"),
                               QKeySequence(Qt::CTRL | Qt::Key_1), [this] { showPage(0); });
    m_showBulb = makeAction("mnuViewBulb", QStringLiteral("Pressure &Bulb"),
                            QKeySequence(Qt::CTRL | Qt::Key_2), [this] { showPage(1); });
    auto *pages = new QActionGroup(this);
    for (QAction *action : {m_showProfile, m_showBulb}) {
        action->setCheckable(true);
        pages->addAction(action);
    }
    m_showProfile->setChecked(true);
    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(m_showProfile);
    view->addAction(m_showBulb);
    connect(m_pages, &QTabWidget::currentChanged, this,
            [this](int page) { (page == 1 ? m_showBulb : m_showProfile)->setChecked(true); });
}

void frmProfile::showRun(const FinishedRun &run)
{
    // The rows of the last run meant other depths.
    m_table->clearSelection();
    m_profile->setRun(run);
    m_bulb->setRun(run);
    fillTable();
}

void frmProfile::fillTable()
{
    // In the pages' region, so that both write numbers alike.
    m_table->setRows(RunTable::rows(m_profile->run(), NumberSymbols::of(m_profile->locale())));
    fitToContents();
}

void frmProfile::fitToContents()
{
    m_table->fitColumns();
    // The least size the layout needs, within the room of the screen the
    // window is on; a frame is known once the window is shown.
    centralWidget()->layout()->invalidate();
    QMainWindow::layout()->invalidate();
    const QSize needed = QMainWindow::layout()->totalMinimumSize();
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize room = screen()->availableGeometry().size() - frame;
    setMinimumSize(needed.boundedTo(room));
}

void frmProfile::highlightSelected()
{
    std::vector<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.push_back(index.row());
    const std::vector<int> drawn = RunTable::drawnAmong(m_profile->run(), rows);
    m_profile->setHighlighted(drawn);
    m_bulb->setHighlighted(drawn);
}

void frmProfile::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    switch (event->type()) {
    case QEvent::StyleChange:
        m_table->measureAnew();
        fitToContents();
        break;
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
        fitToContents();
        break;
    case QEvent::LocaleChange:
        // Told that the region changed, the window takes the new default
        // unless it was given a region of its own; its pages follow, and
        // this event comes again.
        if (!testAttribute(Qt::WA_SetLocale) && locale() != QLocale()) {
            unsetLocale();
            if (locale() == QLocale())
                break;
        }
        // The pages and the table in the new region together.
        fillTable();
        m_profile->update();
        m_bulb->update();
        break;
    default:
        break;
    }
}

void frmProfile::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Moved to another screen: its room bounds the least size.
    if (QWindow *window = windowHandle(); window && !m_watchingScreen) {
        connect(window, &QWindow::screenChanged, this, [this] { fitToContents(); });
        m_watchingScreen = true;
    }
    fitToContents();
}

void frmProfile::closeEvent(QCloseEvent *event)
{
    emit closing(saveGeometry());
    QMainWindow::closeEvent(event);
}

void frmProfile::copyRows()
{
    const QList<QStringList> all =
        RunTable::rows(m_profile->run(), NumberSymbols::of(m_profile->locale()));
    const std::vector<int> selected = m_table->selectedRows();
    QList<QStringList> rows;
    for (int r = 0; r < all.size(); ++r) {
        if (selected.empty() || std::binary_search(selected.begin(), selected.end(), r))
            rows.append(all[r]);
    }
    QApplication::clipboard()->setText(RunTable::tabSeparated(rows));
}

void frmProfile::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_pages->currentWidget()->setFocus();
}

PlotView *frmProfile::currentPage() const
{
    if (m_pages->currentWidget() == m_bulb)
        return m_bulb;
    return m_profile;
}

void frmProfile::saveAs()
{
    // The page in view is what is saved, under its own name, in the folder
    // the last file went to. A file refused is asked for again as it was
    // typed, to be corrected.
    const PlotView::Names names = currentPage()->names();
    SaveAsDialog::Place place{m_saveFolder, names.fileName, {}};
    for (;;) {
        SaveAsDialog dialog(this, names.saveTitle, place);
        if (dialog.exec() != QDialog::Accepted || dialog.path().isEmpty())
            return;
        if (saveTo(dialog.path(), dialog.format())) {
            m_saveFolder = QFileInfo(dialog.path()).absolutePath();
            return;
        }
        place = dialog.place();
    }
}

bool frmProfile::saveTo(const QString &path, ExportFormat format)
{
    const QStringList header = RunTable::header();
    const QList<QStringList> rows = RunTable::rows(m_profile->run(), NumberSymbols::of(locale()));
    // The page in view as it draws it, without the selection it shows.
    const PlotView *page = currentPage();
    const auto laidOut = [page](const QRectF &bounds, const PlotLook &look) {
        // A file shows the page as it is, with no row first.
        return page->laidOut(bounds, look, {});
    };
    const QByteArray bytes =
        format == ExportFormat::Pdf
            ? PageExport::pdf(
                  laidOut, page->names().title,
                  PlotFrame::titleOf(page->names().title, page->run(), NumberSymbols::of(locale())),
                  page->look(), header, rows)
            : PageExport::png(laidOut, page->look(), QSizeF(page->size()), header, rows);
    const QString refusal =
        bytes.isEmpty() ? QStringLiteral("The %1 could not be drawn for %2.")
                              .arg(page->names().nameInText,
                                   QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))
                        : SavedFile::write(path, bytes);
    if (!refusal.isEmpty())
        showModalMessage(this, QMessageBox::Warning, ProgramInfo::Title, refusal);
    return refusal.isEmpty();
}
