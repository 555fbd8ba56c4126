// The live leaderboard and its big-screen twin: one event stream from api/live while either is
// shown. The server sends the whole board whenever a score reaches it, on whichever instance.
"use strict";

(() => {
  const { $, addView, clear, element, gameNames } = Organiser;
  const number = new Intl.NumberFormat("en");
  let source = null;
  let target = null; // { board, state }

  function ranking(entries, label) {
    const list = element("ol", "ranking");
    list.setAttribute("aria-label", label);
    if (entries.length === 0) {
      list.appendChild(element("li", "empty", "No scores yet"));
    }
    for (const entry of entries) {
      const item = element("li");
      item.appendChild(element("span", "name", entry.name));
      item.appendChild(element("span", "score", number.format(entry.score)));
      list.appendChild(item);
    }
    return list;
  }

  function render(data) {
    const board = target.board;
    clear(board);
    const total = element("p", "total");
    total.appendChild(element("span", "total-label", "Points earned in all "));
    const figure = element("strong", "total-figure", number.format(data.total));
    figure.id = board.id + "-total";
    total.appendChild(figure);
    board.appendChild(total);

    const top = element("section", "top-scorers card");
    top.appendChild(element("h3", "", "Top scorers"));
    top.appendChild(ranking(data.top, "Top scorers"));
    board.appendChild(top);

    const games = element("div", "games");
    for (const game of data.games) {
      const card = element("section", "game card");
      const name = gameNames[game.game] || game.game;
      card.appendChild(element("h3", "", name));
      card.appendChild(ranking(game.leaders, name + " leaders"));
      games.appendChild(card);
    }
    board.appendChild(games);
    target.state.textContent = "Live: updated " + new Date().toLocaleTimeString();
  }

  function open(board, state) {
    target = { board: $(board), state: $(state) };
    if (source) {
      return;
    }
    source = new EventSource("api/live");
    source.addEventListener("leaderboard", (event) => render(JSON.parse(event.data)));
    source.addEventListener("error", () => {
      // The browser reconnects by itself; a feed refused (signed out) stays closed.
      target.state.textContent =
        source.readyState === EventSource.CLOSED ? "Not live: sign in again" : "Reconnecting…";
    });
  }

  function close() {
    if (source) {
      source.close();
      source = null;
    }
  }

  addView("leaderboard", { show: () => open("board", "board-state"), hide: close });
  addView("screen", {
    show: () => open("screen-board", "screen-state"),
    hide: () => {
      close();
      if (document.fullscreenElement) {
        document.exitFullscreen();
      }
    },
  });

  document.addEventListener("DOMContentLoaded", () => {
    $("screen-full").addEventListener("click", () => {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else {
        $("view-screen").requestFullscreen?.();
      }
    });
  });
})();
