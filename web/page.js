// Starts Dravik in the page, says when it has ended, and registers the
// service worker that keeps the page's files for use without a network.
"use strict";

const screen = document.getElementById("screen");
const loading = document.getElementById("loading");
const ended = document.getElementById("ended");

function showEnded() {
    screen.hidden = true;
    loading.hidden = true;
    ended.hidden = false;
    document.getElementById("again").focus();
}

document.getElementById("again").addEventListener("click", () => location.reload());

async function start() {
    try {
        await qtLoad({
            qt: {
                entryFunction: window.dravik_entry,
                containerElements: [screen],
                onLoaded: () => { loading.hidden = true; },
                onExit: showEnded,
            },
        });
    } catch (error) {
        ended.hidden = true;
        loading.hidden = false;
        loading.textContent = "Dravik could not start: " + error;
    }
}

if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("service-worker.js").catch(() => {});
start();
