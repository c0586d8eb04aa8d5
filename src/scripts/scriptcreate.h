// Creating a script from the pictures under a folder: the options, the run shared by the
// progress dialog and the worker thread that scans, and the finishing of the collected lines.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "scripts/scriptarray.h"
#include "shell/shellcontext.h"

struct cScriptCreateOptions {
  int32_t maxImages = 0;  // 5000, 10000, 20000 or kUnlimitedImages
  bool includeSubfolders = false;
  bool pathForTopFolder = false;   // a ">path " line for the start folder, names relative to it
  bool pathForAllFolders = false;  // ">path "/">subpath " lines per folder, bare names
  bool allRelative = false;        // every name relative, no ">path " for the start folder
  bool autoClose = false;          // the progress dialog closes by itself when done
  std::u16string startFolder;
  bool useMask = false;
  std::u16string mask;  // for file names, with a folder pattern before its last "/"
};

inline constexpr int32_t kUnlimitedImages = 999999999;

// The options of "Script erstellen einschl. Unterordner": no dialog.
cScriptCreateOptions ScriptCreateOptionsWithSubfolders(std::u16string_view startFolder);

// The error shown for a mask typed into the options dialog (blanks at both ends are not
// counted), or an empty text when the mask can be used.
std::u16string CheckScriptMask(std::u16string_view mask);
inline constexpr std::u16string_view kScriptMaskErrorCaption = u"Fehler bei Eingabe der Maske";

// Why the scan stopped.
enum : int {
  SCRIPT_STOP_NONE = 0,
  SCRIPT_STOP_MAXIMUM = 1,
  SCRIPT_STOP_CANCELLED = 2,
  SCRIPT_STOP_BY_USER = 3,
};

// One run of the script creation. The worker thread scans while holding the run's lock; the
// dialog reads the counters and texts when it is notified, and stops the worker through End and
// Cancel, which wait for it.
class cScriptRunState {
 public:
  // What the worker notifies, on its own thread.
  enum class eNotice { kCounters, kFinished };
  using cNotify = std::function<void(eNotice)>;

  // The name order follows the context's settings; the message after a run that found no
  // picture goes through its services. The context outlives the run.
  cScriptRunState(cShellContext& context, const cScriptCreateOptions& options);
  ~cScriptRunState();
  cScriptRunState(const cScriptRunState&) = delete;
  cScriptRunState& operator=(const cScriptRunState&) = delete;

  // Starts the worker; notify is called after each folder and once when the scan is over.
  void Start(cNotify notify);
  // "Beenden": the lines found so far are kept. Waits for the worker.
  void End();
  // "Abbrechen": everything is dropped. Waits for the worker.
  void Cancel();
  // Waits until the worker has finished (and joins it).
  void Wait();
  // Scans on the calling thread (what the worker does), for callers without a dialog.
  void RunHere(const cNotify& notify = {});

  // The script encoding setting (1 ANSI, 2 UTF-8, 3 UTF-16) the script is to be saved in; the
  // context's setting unless set before SortAndFinish.
  void SetScriptEncoding(int scriptEncoding) { scriptEncoding_ = scriptEncoding; }

  // After the scan: sorts and groups the collected lines, sets finished. Not during the scan.
  // A line that a script file would not give back as naming its picture is left out.
  void SortAndFinish();
  // The status shown when the run is over, with the names left out and the names the script
  // encoding cannot hold.
  std::u16string FinalStatusText() const;
  // After SortAndFinish: the pictures whose names a script cannot carry (left out), and the
  // pictures of the lines a file in the script encoding would lose (kept in the script).
  int NamesLeftOut() const { return namesLeftOut_; }
  int NamesNotInEncoding() const { return namesNotInEncoding_; }
  // After the progress dialog closed (withOk: by OK or by itself): on success the lines become
  // the script (path "- neu - " and the start folder) and true is returned; otherwise they are
  // dropped, and when no picture was found (or none could be named) that is said.
  bool Complete(cScriptArray& script, bool withOk);

  const cScriptCreateOptions& Options() const { return options_; }
  int FilesChecked() const { return filesChecked_.load(); }
  int ImagesFound() const { return imagesFound_.load(); }
  int FoldersSearched() const { return foldersSearched_.load(); }
  int StopReason() const { return stopReason_.load(); }
  bool IsCancelled() const { return cancelled_.load(); }
  bool IsFinished() const { return finished_; }
  // The "Ordner:" and "Ort:" texts of the folder scanned last ("-" before the first).
  std::u16string FolderText() const;
  std::u16string LocationText() const;
  // The lines as collected or, after SortAndFinish, as they will stand in the script.
  const std::vector<cScriptArrayEntry>& Lines() const { return lines_; }

 private:
  void Scan(const cNotify& notify);
  void ScanFolder(const std::u16string& folder, const cNotify& notify);
  void WalkPattern(const std::u16string& folder, std::u16string_view pattern,
                   const cNotify& notify);
  bool Stopped() const { return stopReason_.load() != SCRIPT_STOP_NONE; }

  cShellContext& context_;
  cScriptCreateOptions options_;
  std::u16string fileMask_ = u"*.*";
  std::u16string folderPattern_;
  size_t prefixLength_ = 0;

  std::atomic<int> filesChecked_{0};
  std::atomic<int> imagesFound_{0};
  std::atomic<int> foldersSearched_{0};
  std::atomic<int> stopReason_{SCRIPT_STOP_NONE};
  std::atomic<bool> cancelled_{false};
  bool finished_ = false;
  int scriptEncoding_;
  int namesLeftOut_ = 0;
  int namesNotInEncoding_ = 0;

  mutable std::mutex textLock_;
  std::u16string folderText_ = u"-";
  std::u16string locationText_ = u"-";

  std::mutex runLock_;  // held by the worker while it scans
  std::thread worker_;
  std::vector<cScriptArrayEntry> lines_;  // the worker's until it is over
};
