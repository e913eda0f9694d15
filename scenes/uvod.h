// The story opening and the tunnel.
#pragma once

namespace zarn {

void uvedeni_do_deje();
void tunel();

}  // namespace zarn
