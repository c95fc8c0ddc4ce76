#include "platform/app/web/WebOrientationSource.h"

#include <emscripten.h>

namespace engine {

namespace {
// Module.tilt.status follows TiltStatus: 0 off, 1 asking, 2 on, 3 missing, 4 refused.
// The permission is asked for during the player's tap (the call comes from the switch's
// handler); a browser that asks nobody has no requestPermission and simply starts sending.
// clang-format off
EM_JS(void, StartTiltEvents, (), {
    const tilt = Module.tilt = Module.tilt || { status: 0, readings: 0 };
    const stop = () => {
        if (tilt.listener) window.removeEventListener('deviceorientation', tilt.listener);
        tilt.listener = null;
        clearTimeout(tilt.timer);
    };
    tilt.stop = stop;
    const listen = () => {
        stop();
        tilt.readings = 0;
        tilt.listener = (event) => {
            if (event.alpha === null && event.beta === null && event.gamma === null) return;
            const angle = screen.orientation ? screen.orientation.angle : (window.orientation || 0);
            tilt.alpha = event.alpha || 0;
            tilt.beta = event.beta || 0;
            tilt.gamma = event.gamma || 0;
            tilt.angle = ((Math.round(angle) % 360) + 360) % 360;
            tilt.readings += 1;
            tilt.status = 2;
        };
        window.addEventListener('deviceorientation', tilt.listener);
        tilt.timer = setTimeout(() => {
            if (!tilt.readings) { stop(); tilt.status = 3; }
        }, 2000);
    };
    if (typeof DeviceOrientationEvent === 'undefined' || !window.isSecureContext) {
        tilt.status = 3;
        return;
    }
    tilt.status = 1;
    if (typeof DeviceOrientationEvent.requestPermission === 'function') {
        DeviceOrientationEvent.requestPermission().then(
            (answer) => { if (tilt.status !== 1) return; if (answer === 'granted') listen(); else tilt.status = 4; },
            () => { if (tilt.status === 1) tilt.status = 4; });
    } else {
        listen();
    }
});
// clang-format on
// clang-format off
EM_JS(void, StopTiltEvents, (), {
    const tilt = Module.tilt;
    if (!tilt) return;
    if (tilt.stop) tilt.stop();
    tilt.status = 0;
});
// clang-format on
// clang-format off
EM_JS(int, TiltEventsStatus, (), {
    return Module.tilt ? Module.tilt.status : 0;
});
// clang-format on
// Writes alpha, beta, gamma and the screen's angle; 0 while no reading came.
// clang-format off
EM_JS(int, LatestTiltReading, (double* into), {
    const tilt = Module.tilt;
    if (!tilt || tilt.status !== 2) return 0;
    HEAPF64[(into >> 3) + 0] = tilt.alpha;
    HEAPF64[(into >> 3) + 1] = tilt.beta;
    HEAPF64[(into >> 3) + 2] = tilt.gamma;
    HEAPF64[(into >> 3) + 3] = tilt.angle;
    return 1;
});
// clang-format on
}  // namespace

void WebOrientationSource::Start() {
    StartTiltEvents();
}

void WebOrientationSource::Stop() {
    StopTiltEvents();
}

TiltStatus WebOrientationSource::Status() const {
    const int status = TiltEventsStatus();
    return status >= 0 && status <= int(TiltStatus::Refused) ? TiltStatus(status) : TiltStatus::Missing;
}

std::optional<DeviceOrientation> WebOrientationSource::Latest() const {
    double values[4] = {};
    if (!LatestTiltReading(values)) {
        return std::nullopt;
    }
    return DeviceOrientation{values[0], values[1], values[2], int(values[3])};
}

}  // namespace engine
