// The functions the canvas backend (platform/web/web_browser_page.cpp) calls; each hands its work to the
// page's own script, web/tibo_page.js, which puts itself at Module.tiboPage.
mergeInto(LibraryManager.library, {
  tibo_page_draw: function (rgba, width, height, x, y, cssWidth, cssHeight, backingWidth,
                            backingHeight) {
    Module.tiboPage.draw(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                         {x: x, y: y, width: cssWidth, height: cssHeight},
                         {width: backingWidth, height: backingHeight});
  },

  // Writes the oldest queued event into the record laid out in platform/web/web_browser_page.cpp.
  tibo_page_next_event: function (record) {
    var event = Module.tiboPage.nextEvent();
    if (!event) return 0;
    HEAP32[(record >> 2) + 1] = event.button || 0;
    HEAP32[(record >> 2) + 2] = event.flags || 0;
    HEAP32[(record >> 2) + 3] = event.pad || 0;
    HEAPF64[(record + 16) >> 3] = event.x || 0;
    HEAPF64[(record + 24) >> 3] = event.y || 0;
    stringToUTF8(event.key || '', record + 32, 32);
    stringToUTF8(event.code || '', record + 64, 32);
    return event.kind;
  },

  tibo_page_stage_width: function () { return Module.tiboPage.stageSize().width; },
  tibo_page_stage_height: function () { return Module.tiboPage.stageSize().height; },
  tibo_page_pixel_ratio: function () { return window.devicePixelRatio || 1; },
  tibo_page_fullscreen: function () { return document.fullscreenElement ? 1 : 0; },
  tibo_page_now_ms: function () { return performance.now(); },
  tibo_page_seconds_since_midnight: function () {
    var now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
           now.getMilliseconds() / 1000;
  },

  tibo_page_sleep__deps: ['$Asyncify'],
  tibo_page_sleep: function (ms) {
    Asyncify.handleSleep(function (wakeUp) { Module.tiboPage.wait(ms, wakeUp); });
  },

  tibo_page_open_storage__deps: ['$Asyncify'],
  tibo_page_open_storage: function () {
    Asyncify.handleSleep(function (wakeUp) {
      var resume = function () { wakeUp(); };
      Module.tiboPage.openStorage().then(resume, resume);
    });
  },

  tibo_page_refresh_storage__deps: ['$Asyncify'],
  tibo_page_refresh_storage: function () {
    Asyncify.handleSleep(function (wakeUp) {
      var resume = function () { wakeUp(); };
      Module.tiboPage.refreshStorage().then(resume, resume);
    });
  },

  tibo_page_picture_shown: function (pictures, busyMs) {
    Module.tiboPage.pictureShown(pictures, busyMs);
  },
  tibo_page_save_storage: function () { Module.tiboPage.saveStorage(); },
  tibo_page_program_ended: function (status) { Module.tiboPage.programEnded(status); },
});
