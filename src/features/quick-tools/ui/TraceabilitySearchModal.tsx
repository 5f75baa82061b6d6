import { useDeferredValue, useMemo, useState } from "react";
import { Link, type LinkProps } from "@tanstack/react-router";
import { ChevronRight, Search } from "lucide-react";
import { useStocksWithRefs } from "@/entities/ingredient-stock";
import { useBatches } from "@/entities/production-batch";
import { useDistributionsWithSchool } from "@/entities/distribution";
import { useSamples } from "@/entities/sample-bank";
import { useIncidents } from "@/entities/incident";
import { Button, Modal, Pill } from "@/shared/ui";
import { buildTraceIndex, searchTraceIndex, traceSearchView, TRACE_KINDS } from "../model/search";

export interface TraceabilitySearchModalProps {
  open: boolean;
  onClose: () => void;
  /** Replaces the field's text when the dialog opens with it (a scanned code). */
  initialQuery?: string;
}

const DESCRIPTION = "Cari lot bahan, batch produksi, distribusi, sampel, atau insiden — lookup <60 detik (PRD §10.8.3)";

export function TraceabilitySearchModal({ open, onClose, initialQuery }: TraceabilitySearchModalProps) {
  const [text, setText] = useState("");
  // A new opening with a given text takes it; otherwise the field keeps its last text.
  const [wasOpen, setWasOpen] = useState(open);
  if (wasOpen !== open) {
    setWasOpen(open);
    if (open && initialQuery) setText(initialQuery);
  }

  return (
    <Modal
      open={open}
      onClose={onClose}
      title="Pencarian Traceability"
      description={DESCRIPTION}
      size="lg"
      footer={
        <Button variant="secondary" onClick={onClose}>
          Tutup
        </Button>
      }
    >
      {open && <SearchBody text={text} onText={setText} onPick={onClose} />}
    </Modal>
  );
}

function SearchBody({ text, onText, onPick }: { text: string; onText: (t: string) => void; onPick: () => void }) {
  const stocks = useStocksWithRefs();
  const batches = useBatches();
  const distributions = useDistributionsWithSchool();
  const samples = useSamples();
  const incidents = useIncidents();

  const index = useMemo(
    () =>
      buildTraceIndex({
        stocks: stocks.data ?? [],
        batches: batches.data ?? [],
        distributions: (distributions.data ?? []).map((e) => e.distribution),
        samples: samples.data ?? [],
        incidents: incidents.data ?? [],
      }),
    [stocks.data, batches.data, distributions.data, samples.data, incidents.data],
  );
  // Typing stays immediate; the list follows as soon as the page is free.
  const deferred = useDeferredValue(text);
  const hits = useMemo(() => searchTraceIndex(index, deferred), [index, deferred]);
  const view = traceSearchView(deferred, hits);

  return (
    <div className="qt-search">
      <div className="ui-search">
        <Search className="ui-search__icon" size={14} aria-hidden="true" />
        <input
          type="search"
          className="ui-control ui-search__input qt-search__input"
          value={text}
          onChange={(e) => onText(e.target.value)}
          placeholder="Ketik nomor lot, batch, distribusi, sampel, atau insiden…"
          aria-label="Cari traceability"
          autoFocus
        />
      </div>
      {view.kind === "prompt" && <p className="qt-search__note">Mulai ketik minimal 2 karakter…</p>}
      {view.kind === "none" && (
        <p className="qt-search__note" data-testid="trace-none">
          Tidak ada hasil untuk <strong>"{view.typed}"</strong>
        </p>
      )}
      {view.kind === "hits" && (
        <>
          <p className="qt-search__count" data-testid="trace-count">
            {view.hits.length} hasil ditemukan
          </p>
          <ul className="qt-search__list sorvel-scroll" data-testid="trace-hits">
            {view.hits.map((hit) => {
              const info = TRACE_KINDS[hit.kind];
              return (
                <li key={hit.key}>
                  <Link to={info.to as LinkProps["to"]} className="qt-hit" data-kind={hit.kind} onClick={onPick}>
                    <Pill tone={info.tone} className="qt-hit__pill">
                      {info.label}
                    </Pill>
                    <span className="qt-hit__texts">
                      <span className="qt-hit__title">{hit.title}</span>
                      <span className="qt-hit__sub">{hit.subtitle}</span>
                    </span>
                    <ChevronRight size={14} aria-hidden="true" className="qt-hit__arrow" />
                  </Link>
                </li>
              );
            })}
          </ul>
        </>
      )}
    </div>
  );
}
