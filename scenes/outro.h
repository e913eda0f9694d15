// The closing story.
#pragma once

namespace zarn {

void outro();

}  // namespace zarn
