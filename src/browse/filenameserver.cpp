/*
 * Keeps the active name server in a file-scope pointer. A server destroyed while it is active
 * clears the pointer, so the getter then returns nullptr.
 */
#include "browse/filenameserver.h"

namespace {

cFileNameServer* activeServer = nullptr;

}  // namespace

cFileNameServer::~cFileNameServer() {
  if (activeServer == this) activeServer = nullptr;
}

bool cFileNameServer::FileMissing(std::u16string_view path, lm::cPathStat& data) const {
  return !lm::StatPath(path, data);
}

cFileNameServer* ActiveNameServer() {
  return activeServer;
}

void SetActiveNameServer(cFileNameServer* server) {
  activeServer = server;
}
