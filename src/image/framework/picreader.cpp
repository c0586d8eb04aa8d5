/*
 * Supplies the do-nothing host callback, the length-limited status record and the reader base's
 * shared steps. Open puts the stream on the reader's own buffer. A reader's header step ends in
 * EndHeader, whose code decides whether ReadPicture decodes. ReadPicture then decodes at most once
 * and turns the code into the status with the reader's text.
 */
#include "image/framework/picreader.h"

#include "support/regularfile.h"

namespace lm {

// Zero asks for a full-size decode.
int cPicReaderCallback::QueryReduction(int, int, int) {
  return 0;
}
void cPicReaderCallback::Trace(std::u16string_view, std::u16string_view) {}
void cPicReaderCallback::LibraryMessage(const char*, const char*) {}
bool cPicReaderCallback::IsAborted() {
  return false;
}

cPicReaderCallback& DefaultCallback() {
  // One instance serves every reader and request that has no callback of its own.
  static cPicReaderCallback callback;
  return callback;
}

}  // namespace lm

void cPicStatus::Set(int32_t newCode, std::u16string_view text) {
  code = newCode;
  message.clear();
  // A success keeps its message empty whatever text is given; other texts are cut to 255 units.
  if (newCode != 0) message.assign(text.substr(0, kMaxMessage));
}

void cPicStatus::SetDescription(std::u16string_view text) {
  description.assign(text.substr(0, kMaxDescription));
}

pic_cPicFileReader::pic_cPicFileReader(lm::cStatusTexts texts)
    : callback_(&lm::DefaultCallback()), texts_(texts) {}

pic_cPicFileReader::~pic_cPicFileReader() {
  // The animation goes before the stream is closed.
  animation_.reset();
}

bool pic_cPicFileReader::Open(std::u16string_view path) {
  // A stream opened before is closed first: the new one takes over its buffer.
  file_.Close();
  // Only a regular file is a picture: a FIFO or a device would hold the reader forever.
  int error = 0;
  file_ = lm::OpenRegularFileStream(path, &error);
  if (!file_) {
    status_.Set(cPicStatus::kOpenFailed, error == EISDIR
                                             ? u"Datei kann nicht geöffnet werden\r\nDer Name "
                                               u"bezeichnet einen Ordner, keine Datei"
                                             : u"Datei kann nicht geöffnet werden");
    return false;
  }
  // The buffer has to be set before the first read on the stream.
  std::setvbuf(file_.Get(), streamBuffer_, _IOFBF, sizeof streamBuffer_);
  return true;
}

int pic_cPicFileReader::ReadPicture(pic_cPicWriter* sink, int64_t budget) {
  // A failed header or a picture already read returns 0 at once, which ends ReadIntoStore's loop.
  if (!PictureWaiting()) return 0;
  // The picture is read once.
  pictureWaiting_ = false;
  // Without a sink the lines go to the null writer and are dropped.
  const int code = DecodePicture(sink ? *sink : lm::NullWriter(), budget);
  SetStatus(code);
  // The whole decoding runs in this one call, so there is nothing to call again for.
  return 0;
}

bool pic_cPicFileReader::PictureWaiting() const {
  return pictureWaiting_ && status_.code == 0;
}

void pic_cPicFileReader::SetStatus(int code) {
  status_.Set(code, lm::StatusText(texts_, code));
}

bool pic_cPicFileReader::EndHeader(int code) {
  SetStatus(code);
  pictureWaiting_ = code == 0;
  return pictureWaiting_;
}

void pic_cPicFileReader::AfterPicture() {}
void pic_cPicFileReader::BeforeClose() {}

void pic_cPicFileReader::Close() {
  file_.Close();
}

void pic_cPicFileReader::ReadMetaData(pic_cMetaDataWriter*) {}

void pic_cPicFileReader::SetCallback(lm::cPicReaderCallback* callback) {
  // Null restores the shared default, so Callback never dereferences a null pointer.
  callback_ = callback ? callback : &lm::DefaultCallback();
}

bool pic_cPicFileReader::IsAnimation() {
  return false;
}
int pic_cPicFileReader::LoadAnimation() {
  return 1;
}
int pic_cPicFileReader::ContinueAnimation(int64_t) {
  return 0;
}
std::shared_ptr<lcPicAnimBase>& pic_cPicFileReader::GetAnimation() {
  return animation_;
}
