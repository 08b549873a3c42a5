#pragma once

#include <functional>

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

namespace Quilvane {

class MainFrameBase;

// The custom-OBJ-file row: a caption, a preview label and a tool button that
// opens an OBJ file. A chosen file is announced as OBJChanged(path); what it
// does to the stitches is the owner's business. The delete button is kept
// for rows that may drop their model.
class KqEditObj : public QWidget {
    Q_OBJECT
public:
    // (parent, caption, start folder, filter) -> the chosen path or empty.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

    KqEditObj(const QString& caption, QWidget* parent);
    ~KqEditObj() override;

    const QString& GetPath() const { return path; }
    void SetPath(const QString& value) { path = value; }

    // The frame whose views pause while the dialog is open; may be null.
    void SetMainFrame(MainFrameBase* frame) { mainFrame = frame; }
    // Replaces the file dialog (tests choose without one).
    void SetFileChooser(FileChooser chooser) { fileChooser = std::move(chooser); }

    QLabel* GetLabel() const { return label; }
    QLabel* GetPreviewLabel() const { return lbModif; }
    QLabel* GetDeletePlaceholder() const { return deleteLabel; }
    QToolButton* GetModifyButton() const { return btModif; }
    QToolButton* GetDeleteButton() const { return btDelete; }

    // The settings key of the folder last chosen from.
    static QString FolderKey();

Q_SIGNALS:
    void OBJChanged(QString path);

public Q_SLOTS:
    // Keeps the path and tells whether the file can be read; the bound form
    // applies it.
    virtual void OnOBJChanged(QString chosen);
    void OnPushToolButton();
    void OnFileOpen();

protected:
    QLabel* label = nullptr;
    QLabel* lbModif = nullptr;
    QLabel* deleteLabel = nullptr;
    QToolButton* btModif = nullptr;
    QToolButton* btDelete = nullptr;

private:
    QString StartFolder() const;

    QString path;
    MainFrameBase* mainFrame = nullptr;
    FileChooser fileChooser;
};

} // namespace Quilvane
