#include "image/framework/picreader.h"

#include "support/utf.h"

namespace lm {

int cPicReaderCallback::QueryReduction(int, int, int) {
  return 0;
}
void cPicReaderCallback::Trace(std::u16string_view, std::u16string_view) {}
void cPicReaderCallback::LibraryMessage(const char*, const char*) {}
bool cPicReaderCallback::IsAborted() {
  return false;
}

cPicReaderCallback& DefaultCallback() {
  static cPicReaderCallback callback;
  return callback;
}

}  // namespace lm

void cPicStatus::Set(int32_t newCode, std::u16string_view text) {
  code = newCode;
  message.clear();
  if (newCode != 0) message.assign(text.substr(0, kMaxMessage));
}

void cPicStatus::SetDescription(std::u16string_view text) {
  description.assign(text.substr(0, kMaxDescription));
}

pic_cPicFileReader::pic_cPicFileReader() : callback_(&lm::DefaultCallback()) {}

pic_cPicFileReader::~pic_cPicFileReader() {
  animation_.reset();
  if (file_) std::fclose(file_);
}

bool pic_cPicFileReader::Open(std::u16string_view path) {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  file_ = std::fopen(lm::ToUtf8(path).c_str(), "rb");
  if (!file_) {
    status_.Set(cPicStatus::kOpenFailed, u"Datei kann nicht geöffnet werden");
    return false;
  }
  std::setvbuf(file_, streamBuffer_, _IOFBF, sizeof streamBuffer_);
  return true;
}

void pic_cPicFileReader::AfterPicture() {}
void pic_cPicFileReader::BeforeClose() {}

void pic_cPicFileReader::Close() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

void pic_cPicFileReader::ReadMetaData(pic_cMetaDataWriter*) {}

void pic_cPicFileReader::SetCallback(lm::cPicReaderCallback* callback) {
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
