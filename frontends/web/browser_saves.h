// The page's saves: the quick save in the browser's storage, each save offered as a download.
#pragma once

#include <string>

#include "frontends/keylog/save_store.h"

namespace frontends::web {

class BrowserSaves : public keylog::SaveStore {
  public:
    std::string save(const std::string& text, std::string& error) override;
    keylog::LoadedLog loadQuick() override;
};

}  // namespace frontends::web
