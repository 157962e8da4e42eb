// Feeds arbitrary bytes to the profile reader and applies what it accepts to a bare widget form.
// Beyond crashes and sanitizer reports it checks the reader's promises: a failed load has a
// description and leaves every widget as it was; a successful one applies at most one value per
// field; and the form it leaves behind saves to a profile that loads back unchanged.

#include "files/profile.h"
#include "files/testing/catalogue_form.h"

#include <QApplication>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace ostrevo;

namespace {

CatalogueForm* form = nullptr;

[[noreturn]] void broken(const char* promise) {
    std::fprintf(stderr, "profile reader broke its promise: %s\n", promise);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit gets arguments of its own, so it never sees (or removes) the fuzzer's flags.
    static int argc = 1;
    static char name[] = "fuzz_profile_reader";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    form = new CatalogueForm;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    form->reset_to_defaults();
    const QStringList before = form->texts();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const auto applied = apply_profile(bytes, form->inputs);
    if (!applied) {
        if (applied.error().isEmpty())
            broken("a failed load has a description");
        if (form->texts() != before)
            broken("a failed load changes nothing");
        return 0;
    }
    if (*applied < 0 || *applied > static_cast<int>(form->inputs.size()))
        broken("at most one value per field");

    const QStringList loaded = form->texts();
    const auto again = apply_profile(profile_text(form->inputs), form->inputs);
    if (!again)
        broken("a saved profile loads");
    if (*again != static_cast<int>(form->inputs.size()))
        broken("a saved profile applies every field");
    if (form->texts() != loaded)
        broken("a saved profile loads back unchanged");
    return 0;
}
