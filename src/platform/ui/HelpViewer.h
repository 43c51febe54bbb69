#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

class QTextBrowser;
class QWidget;

namespace kw::ui {

// A window whose page has sections keeps the anchor of the one that fits
// what it shows in this property (the options: their current tab's); its
// help opens there.
inline constexpr char kHelpSectionProperty[] = "helpSection";

// The program's help: one HTML page per window, named after the window's
// objectName ("frmHaupt.html"), and a first page "index.html" for windows
// without a page of their own.
class HelpViewer
{
public:
    static const QString &firstPage(); // "index"

    virtual ~HelpViewer();

    void setHelpFolder(const QString &folder) { m_folder = folder; }
    const QString &helpFolder() const { return m_folder; }

    // The file that help for a window of this name opens.
    QString pageFile(const QString &windowName) const;
    // Opens the page of the window that `widget` belongs to, at the window's
    // section.
    void showHelpFor(const QWidget *widget);

    // F1 in any window of the application opens that window's page.
    void installF1Key();

    // Closes the help window, if one is open; the program calls it at its end.
    virtual void closeWindow() {}

protected:
    // `section`: an anchor of the page, or empty for its top. `explained`:
    // the window whose help is asked for, or none.
    virtual void showFile(const QString &file, const QString &section, const QWidget *explained) = 0;

private:
    QString m_folder;
    std::unique_ptr<QObject> m_keyFilter;
};

// The narrowest a help window is made to fit beside or over a window; its
// pages still read well at that width.
inline constexpr int kHelpMinimumWidth = 420;

// Where a help window of `size` (its frame) opens, always inside `screen`:
// beside `explained` (a window's frame) on its right where `size` fits, else
// on its left; else beside it on the roomier side, narrowed to the room there
// when that leaves kHelpMinimumWidth; else over the side of `explained` away
// from `controls` (what the person works with there, such as its focus
// widget; without it, the side with more room), against the screen's edge
// and covering at most half of `explained` unless the minimum width takes
// more. With no `explained`, centred.
QRect helpPlacement(const QSize &size, const QRect &explained, const QRect &screen, const QRect &controls = {});

// Shows the pages in a window of its own with a QTextBrowser. Opened while a
// modal dialog is active, the window belongs to that dialog (and closes with
// it), so that the dialog does not block it. It opens beside the window it
// explains and closes with Escape.
class HelpBrowser : public HelpViewer
{
public:
    // The size the window opens with, and where its size goes when it is
    // closed or hidden; the program keeps it in its settings.
    struct SizeMemory
    {
        std::function<QSize()> load; // an empty size: none kept
        std::function<void(const QSize &)> save;
    };
    static constexpr QSize kDefaultSize{640, 560};

    HelpBrowser();
    ~HelpBrowser() override;

    void setSizeMemory(SizeMemory memory) { m_memory = std::move(memory); }

    // The help window, once one was opened.
    QWidget *window() const;
    void closeWindow() override;

protected:
    void showFile(const QString &file, const QString &section, const QWidget *explained) override;

private:
    void createWindow(QWidget *owner);
    void place(const QWidget *explained);
    void rememberSize(const QSize &size) const;

    QPointer<QWidget> m_window;
    QTextBrowser *m_browser = nullptr;
    SizeMemory m_memory;
    std::unique_ptr<QObject> m_sizeWatch;
    // The size the window was asked for, and the one placing it gave it to
    // fit beside or over its window.
    QSize m_wanted;
    QSize m_placed;
};

// Test double: records the files it was asked to show, and beside each the
// section ("" for the page's top).
class RecordingHelpViewer : public HelpViewer
{
public:
    QStringList shownFiles;
    QStringList shownSections;

protected:
    void showFile(const QString &file, const QString &section, const QWidget *) override
    {
        shownFiles.append(file);
        shownSections.append(section);
    }
};

} // namespace kw::ui
