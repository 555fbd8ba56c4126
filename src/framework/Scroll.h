// A scroll-and-paging screen as it is.
#pragma once

#include "framework/ScrollAndPaging.h"

namespace framework {

class Scroll : public ScrollAndPaging {};

}  // namespace framework
