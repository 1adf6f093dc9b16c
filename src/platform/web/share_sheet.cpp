// Sharing in the browser: the page's share sheet (Web Share API) with the
// picture attached where the browser can share files, else the picture is
// downloaded. Either way the file stays in the data folder, as on the desktop.
#include <emscripten.h>
#include <emscripten/threading.h>

#include "engine/log.h"
#include "services/desktop_providers.h"

namespace {

// 1: the share sheet opened, 2: downloaded, 0: the file cannot be read.
EM_JS(int, crease_share_file, (const char* path, const char* title, const char* text), {
    var file = UTF8ToString(path);
    var bytes;
    try {
        bytes = FS.readFile(file);
    } catch (e) {
        return 0;
    }
    var name = file.split('/').pop();
    var picture = new File([bytes], name, {type : 'image/png'});
    var data = {files : [picture], title : UTF8ToString(title), text : UTF8ToString(text)};
    if (navigator.canShare && navigator.canShare(data)) {
        navigator.share(data).catch(function(e) { console.log('crease: share: ' + e); });
        return 1;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(picture);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    return 2;
});

}  // namespace

namespace services {

void XdgShareSheet::Share(const std::string& file, const std::string& subject,
                          const std::string& text) {
    // The page (its document, its share sheet) is reached from its own thread only.
    if (!emscripten_is_main_browser_thread()) {
        engine::Log::Error("Share: asked off the page's thread; the picture is " + file);
        return;
    }
    const int how = crease_share_file(file.c_str(), subject.c_str(), text.c_str());
    if (how == 1)
        engine::Log::Info("Share: the browser's share sheet opened for " + file);
    else if (how == 2)
        engine::Log::Info("Shared picture downloaded from " + file);
    else
        engine::Log::Error("Share: cannot read " + file);
}

}  // namespace services
