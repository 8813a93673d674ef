#pragma once

#include "DepthTable.h"
#include "FinishedRun.h"
#include "RunSurface.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class frmProfile;

// Dravik's main window: the inputs, the single-depth results, a note on the
// two modes, the schematic and the menu bar, from which the Stress Profile
// window opens. It lends the calculation run its fields, its depth prompt and
// its message box.
class frmIO : public QMainWindow, public RunSurface
{
    Q_OBJECT

public:
    explicit frmIO(QWidget *parent = nullptr);

    QString readField(InputField field) override;
    void setField(OutputField field, const QString &text) override;
    QString ask(const QString &prompt) override;
    void inform(const QString &message) override;
    QLocale regionalSettings() const override;
    void finished(const DepthTable &table, int rows) override;

    // File → Show Profile: the one Stress Profile window, made when first asked for.
    void showProfile();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void createActions();
    void createMenus();
    void applyColours();
    void updatePicture();
    void placeProfile();
    // What shows of a field and the label that names it, in screen coordinates.
    QRect fieldOnScreen(const QLineEdit *field) const;

    // The txt, mnu, Frame, Label and Picture names are those of the window's
    // design; tests and screen readers find the controls by them.
    QGroupBox *Frame2 = nullptr;
    QLineEdit *txtq = nullptr;
    QLineEdit *txtB = nullptr;
    QLineEdit *txtz = nullptr;
    QLineEdit *txtNzp = nullptr;
    QLineEdit *txtK = nullptr;
    QLineEdit *txtqz = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Picture1 = nullptr;

    QAction *mnuShowFile = nullptr;
    QAction *mnuShowProfile = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuRun = nullptr;
    QAction *mnuContents = nullptr;
    QAction *mnuAbout = nullptr;

    DepthTable m_table;    // lives as long as the window, as the run expects
    FinishedRun m_lastRun; // the last finished run, which the profile shows
    QPointer<frmProfile> m_profile;
    // Where the person left the profile window last, while the program runs.
    QByteArray m_profileGeometry;
    // Where its Save As put the last file, while the program runs.
    QString m_saveFolder;
    bool m_watchingScreen = false;
};
