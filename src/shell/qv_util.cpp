#include "shell/qv_util.h"

#include "shell/app.h"

namespace tizzo::qv_util {

std::shared_ptr<Image> creaImg(App& app, const std::string& path, double x, double y) {
    auto img = app.stage.newImage(path);
    img->x = x;
    img->y = y;
    return img;
}

void animaPressione(App& app, const std::shared_ptr<DisplayObject>& button,
                    const std::string& group, bool click) {
    if (click) app.sounds.playAudio(3);
    TweenParams down;
    down.props = {{"xScale", 0.9}, {"yScale", 0.9}};
    down.time = 150;
    down.delay = 1;
    down.transition = easing::inOutQuad;
    down.group = group;
    app.ctrans.to(button, std::move(down));
    TweenParams up;
    up.props = {{"xScale", 1}, {"yScale", 1}};
    up.time = 150;
    up.delay = 150;
    up.transition = easing::inOutQuad;
    up.group = group;
    app.ctrans.to(button, std::move(up));
}

}  // namespace tizzo::qv_util
