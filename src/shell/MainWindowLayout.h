#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace kw {

struct frmHauptUi;

// How the main window's parts share its room as they come and go:
// - the folder frame is kept as wide as the folder names it shows, up to
//   kFolderShare of the room beside the tool bar, until the user drags the
//   splitter; the text beside it gives way; its buttons stand in a row where
//   the frame is wide enough;
// - the duplicate list, while shown, takes the instruction text's place and
//   lies below the folder frame across the whole width; the column of the
//   text hides while it holds nothing.
// A child of the window.
class MainWindowLayout : public QObject
{
public:
    static constexpr double kFolderShare = 0.5;

    MainWindowLayout(QWidget *window, const frmHauptUi &ui);

    // Makes the window as large from the start as it needs with the list
    // shown, so showing the list never grows the window. Once the captions
    // are set.
    void reserveListRoom();

    // The user has dragged the splitter beside the folder frame: the frame
    // keeps that width from now on.
    bool folderWidthChosen() const { return m_folderWidthChosen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrangeFolderButtons();
    void fitFolderFrame();
    void showListOrText();

    const frmHauptUi &m_ui;
    QWidget *m_window;
    QTimer m_folderFit;
    bool m_folderWidthChosen = false;
};

} // namespace kw
