// Anything that can run on a worker thread: the one operation the thread calls.
#pragma once

class cThreadObject {
 public:
  cThreadObject() = default;
  cThreadObject(const cThreadObject&) = delete;
  cThreadObject& operator=(const cThreadObject&) = delete;

  // Runs on the worker thread.
  virtual void Run() = 0;

 protected:
  // Owners delete the concrete objects by their own type, never through this base.
  ~cThreadObject() = default;
};

// The entry of a worker thread: runs the object.
inline void RunThreadObject(cThreadObject* object) {
  object->Run();
}
