#include "tools/CliSupport.h"

#include <algorithm>
#include <cstddef>

namespace cli {

int Fail(std::ostream& err, const std::string& file, const std::string& reason) {
    err << file << ": " << reason << '\n';
    return 1;
}

bool TakeFlag(Args& args, const std::string& flag) {
    const auto it = std::find(args.begin(), args.end(), flag);
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}

bool TakeOption(Args& args, const std::string& option, std::string& value) {
    const auto it = std::find(args.begin(), args.end(), option);
    if (it == args.end()) return true;
    if (it + 1 == args.end()) return false;
    value = *(it + 1);
    args.erase(it, it + 2);
    return true;
}

}  // namespace cli
