/*
 * Tells whether a path lies on a network file system. A path starting with two slashes counts at
 * once; otherwise the file-system type Qt reports for the path is compared, in lower case, with
 * known network types.
 */
#include "platform/networkfolder.h"

#include <QStorageInfo>
#include <QString>

bool IsNetworkFolder(std::u16string_view path) {
  if (path.substr(0, 2) == u"//") return true;  // a share named the Windows way
  const QStorageInfo storage(QString::fromUtf16(path.data(), static_cast<qsizetype>(path.size())));
  // A path Qt finds no storage for is taken as local.
  if (!storage.isValid()) return false;
  const QByteArray type = storage.fileSystemType().toLower();
  static const char* const kNetworkTypes[] = {"nfs",   "nfs4", "cifs", "smb3", "smbfs",
                                              "ncpfs", "afs",  "9p",   "ceph", "glusterfs"};
  for (const char* network : kNetworkTypes)
    if (type == network) return true;
  return type.startsWith("fuse.sshfs") || type.startsWith("fuse.rclone") ||
         type.startsWith("fuse.davfs") || type == "davfs";
}
