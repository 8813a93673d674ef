#pragma once

#include "ExportFormat.h"
#include "FinishedRun.h"

#include <QMainWindow>

class BulbView;
class PlotView;
class ProfileView;
class QAction;
class QTabWidget;
class RunTableView;

// The Stress Profile window: two pages, the profile of qz against depth and
// the pressure bulb, beside the table of the last finished run, with Copy
// and Save As. Not modal; the main window hands it each run that finishes
// while it is open.
class frmProfile : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmProfile(const FinishedRun &run, QWidget *parent = nullptr);

    // A new run: the pages and the table show it, nothing selected.
    void showRun(const FinishedRun &run);
    // Fits the table's columns to their texts, and the window's minimum size
    // to the font and to its screen's room.
    void fitToContents();

    // The selected rows, or every row when none is selected, with a header
    // row, as tab-separated text on the clipboard.
    void copyRows();
    // Asks for a file name and type, then writes it; asks again where it
    // could not be written.
    void saveAs();
    // The folder Save As opens in, where the last file went; none at first.
    const QString &saveFolder() const { return m_saveFolder; }
    void setSaveFolder(const QString &folder) { m_saveFolder = folder; }
    // Writes the page in view to `path`; says why not in a warning box.
    bool saveTo(const QString &path, ExportFormat format);
    // Shows the profile (0) or the pressure bulb (1).
    void showPage(int page);
    // The page in view.
    PlotView *currentPage() const;

signals:
    // Closing: its geometry (QWidget::saveGeometry), for the next opening.
    void closing(const QByteArray &geometry);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createActions();
    void fillTable();
    void highlightSelected();

    QTabWidget *m_pages = nullptr;
    ProfileView *m_profile = nullptr;
    BulbView *m_bulb = nullptr;
    RunTableView *m_table = nullptr;
    QAction *m_showProfile = nullptr;
    QAction *m_showBulb = nullptr;
    bool m_watchingScreen = false;
    QString m_saveFolder;
};
