// The organisers' page: the session, the calls to the server, and the views. Each view is a
// <section id="view-NAME"> with a nav link "#NAME", and a script that registers it with
// Organiser.addView(NAME, {show, hide}); the address's hash picks the view shown.
"use strict";

const Organiser = (() => {
  const views = new Map();
  let csrf = "";
  let current = null;

  const $ = (id) => document.getElementById(id);

  function say(text, isError) {
    const message = $("message");
    message.textContent = text || "";
    message.classList.toggle("error", Boolean(isError));
  }

  // A call to an endpoint below api/. Changes carry the session's CSRF token. Answers the
  // reply's JSON; throws an Error with the server's message when the reply is not a success.
  async function call(method, path, body, type) {
    const headers = {};
    if (method !== "GET") {
      headers["X-CSRF-Token"] = csrf;
      headers["Content-Type"] = type || "application/x-www-form-urlencoded";
    }
    const reply = await fetch("api/" + path, {
      method,
      headers,
      body: body instanceof URLSearchParams ? body.toString() : body,
      credentials: "same-origin",
      cache: "no-store",
    });
    let json = null;
    try {
      json = await reply.json();
    } catch (ignored) {
      json = null;
    }
    if (reply.status === 401 && csrf) {
      signedOut("Your session has ended. Please sign in again.");
    }
    if (!reply.ok) {
      const error = new Error((json && json.message) || "The server did not answer (" + reply.status + ")");
      error.status = reply.status;
      throw error;
    }
    return json;
  }

  function form(fields) {
    return new URLSearchParams(fields);
  }

  // A form with files, sent as the browser encodes it, telling `progress` the share sent so
  // far (0 to 1). Answers and throws as call does; a body past the server's limit is 413.
  function upload(path, body, progress) {
    return new Promise((resolve, reject) => {
      const request = new XMLHttpRequest();
      request.open("POST", "api/" + path);
      request.setRequestHeader("X-CSRF-Token", csrf);
      request.responseType = "json";
      request.upload.addEventListener("progress", (event) => {
        if (event.lengthComputable) {
          progress(event.loaded / event.total);
        }
      });
      request.addEventListener("load", () => {
        const json = request.response;
        if (request.status >= 200 && request.status < 300) {
          return resolve(json);
        }
        const error = new Error((json && json.message) || "The server did not answer (" + request.status + ")");
        error.status = request.status;
        reject(error);
      });
      request.addEventListener("error", () => reject(new Error("The upload broke off; nothing was added")));
      request.send(body);
    });
  }

  function addView(name, view) {
    views.set(name, view);
  }

  function show(name) {
    if (!csrf) {
      name = "sign-in";
    } else if (!views.has(name)) {
      name = "leaderboard";
    }
    if (current && current !== name && views.has(current)) {
      views.get(current).hide?.();
    }
    for (const section of document.querySelectorAll("main > section")) {
      section.hidden = section.id !== "view-" + name;
    }
    for (const link of document.querySelectorAll("#nav a")) {
      if (link.hash === "#" + name) {
        link.setAttribute("aria-current", "page");
      } else {
        link.removeAttribute("aria-current");
      }
    }
    document.body.classList.toggle("big-screen", name === "screen");
    const changed = current !== name;
    current = name;
    if (views.has(name)) {
      views.get(name).show?.();
    }
    if (changed) {
      const heading = document.querySelector("#view-" + name + " h2");
      if (heading) {
        heading.tabIndex = -1;
        heading.focus();
      }
    }
  }

  function route() {
    show(location.hash.slice(1));
  }

  function signedIn(data) {
    csrf = data.csrf;
    $("who-name").textContent = data.name + " (" + data.email + ")";
    $("nav").hidden = false;
    $("who").hidden = false;
  }

  function signedOut(text) {
    csrf = "";
    $("nav").hidden = true;
    $("who").hidden = true;
    say(text, false);
    route();
  }

  async function signIn(event) {
    event.preventDefault();
    const email = $("sign-in-email").value;
    const password = $("sign-in-password");
    try {
      const reply = await call("POST", "sign-in", form({ email, password: password.value }));
      password.value = "";
      say("");
      signedIn(reply.data);
      route();
    } catch (error) {
      say(error.message, true);
      password.focus();
    }
  }

  async function signOut() {
    try {
      await call("POST", "sign-out", form({}));
      signedOut("Signed out.");
    } catch (error) {
      say(error.message, true);
    }
  }

  async function start() {
    $("sign-in-form").addEventListener("submit", signIn);
    $("sign-out").addEventListener("click", signOut);
    window.addEventListener("hashchange", route);
    try {
      signedIn((await call("GET", "session")).data);
    } catch (ignored) {
      csrf = "";
    }
    route();
  }

  document.addEventListener("DOMContentLoaded", start);

  // Small helpers the views share. A cell's label names its column where a narrow screen
  // stacks a table's cells (tables of class "stack").
  function cell(row, text, className, label) {
    const td = document.createElement("td");
    td.textContent = text;
    if (className) {
      td.className = className;
    }
    if (label) {
      td.dataset.label = label;
    }
    row.appendChild(td);
    return td;
  }

  function clear(element) {
    while (element.firstChild) {
      element.removeChild(element.firstChild);
    }
  }

  function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) {
      made.className = className;
    }
    if (text !== undefined) {
      made.textContent = text;
    }
    return made;
  }

  // The outcome of a form, in its own message line.
  function tell(id, text, isError) {
    const message = $(id);
    message.textContent = text;
    message.className = isError ? "form-message error" : "form-message";
  }

  // The games by the names the server gives them, as people call them.
  const gameNames = {
    Trivia: "Trivia",
    VeduRodo: "Vedu Rodo",
    VideoBooth: "Video booth",
    Scribble: "Scribble",
    Zador: "Zad Or",
    LuckyDraw: "Lucky draw",
  };

  return { $, addView, call, form, upload, say, cell, clear, element, tell, gameNames };
})();
