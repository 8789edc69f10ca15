#pragma once

#include "id3/tag_block.h"

#include <QString>
#include <QWidget>

#include <memory>

class Host;
class Mp3FileList;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

// frmID3: collects MP3 files from a folder tree, shows and edits the ID3v1 tag of the chosen one,
// saves and removes tags. Modeless; deletes itself when closed.
class TagEditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit TagEditorWindow(Host& host, QWidget* parent = nullptr);
    ~TagEditorWindow() override;

    QString currentFile() const { return currentFile_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void getFiles();
    void clearList();
    void chooseFile();
    void openFile();
    void save();
    void remove();
    void removeAll();

    TagFields fields() const;
    // Asks about typed changes of the current file's tag before they would be lost; false when the
    // user chose to stay with them.
    bool settleEdit();
    void showFields(const TagFields& fields);
    void setScanning(bool scanning);
    // Esc or Stop during Get Files: the walk ends at its next yield, the list as it was before.
    void stopScan();

    Host& host_;
    Mp3FileList* files_;
    QListView* lstFiles_;
    QLineEdit* txtArtist_;
    QLineEdit* txtTitle_;
    QLineEdit* txtAlbum_;
    QLineEdit* txtYear_;
    QComboBox* txtGenre_;
    QLineEdit* txtComment_;
    QLabel* lblSize_;
    QPushButton* cmdGet_;
    QPushButton* cmdClear_;
    QPushButton* cmdStop_;
    QPushButton* cmdWrite_;
    QPushButton* cmdRemove_;
    QPushButton* cmdRemoveAll_;
    QPushButton* cmdCancel_;

    QString currentFile_;
    TagFields shownFields_; // the fields as the current file's tag gave them, or as last saved
    bool merging_ = false;  // the list is being merged: its selection signals are no choice
    bool scanning_ = false; // Get Files is running and letting events through
    std::shared_ptr<bool> stopScan_ = std::make_shared<bool>(false);
    bool closeAfterScan_ = false;
    bool stoppedByUser_ = false; // Esc during Get Files: the list goes back to what it was
    bool centred_ = false;
};
