import { useMemo, useState } from "react";
import { format } from "date-fns";
import { id as localeId } from "date-fns/locale";
import { ImageIcon, Images, Search, Upload } from "lucide-react";
import { MODULE_LABEL, PHOTO_MODULES, usePhotos, type Photo } from "@/entities/photo";
import { PhotoUploadModal, sizeBadge } from "@/features/photo-upload";
import { formatDateLong, formatTime } from "@/shared/lib/format";
import { photoSrc } from "@/shared/lib/photo-storage";
import { cn } from "@/shared/lib/cn";
import { Button, Card, Input, ListFrame, Modal, Pill } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import { chipCounts, dayKey, filterPhotos, groupByDay, parseTags, type ModuleFilter } from "./model";

export default function PhotosPage() {
  const { data, isLoading, error } = usePhotos();
  const photos = useMemo(() => data ?? [], [data]);
  const [module, setModule] = useState<ModuleFilter>("ALL");
  const [query, setQuery] = useState("");
  const [uploadOpen, setUploadOpen] = useState(false);
  const [viewing, setViewing] = useState<Photo | null>(null);

  const counts = useMemo(() => chipCounts(photos), [photos]);
  const groups = useMemo(() => groupByDay(filterPhotos(photos, module, query)), [photos, module, query]);
  const today = dayKey(new Date());

  const actions = useMemo(
    () => (
      <Button leftIcon={<Upload size={14} aria-hidden="true" />} onClick={() => setUploadOpen(true)}>
        Unggah Foto
      </Button>
    ),
    [],
  );

  return (
    <Screen
      title="Galeri Foto Bukti"
      subtitle={
        isLoading ? "Memuat foto…" : `${photos.length} foto · arsip bukti QC, produksi, distribusi · audit-ready`
      }
      breadcrumb={["Galeri Foto"]}
      actions={actions}
    >
      <div className="gallery">
        <div className="gallery__bar">
          <label className="gallery__search">
            <Search size={14} aria-hidden="true" />
            <Input
              type="search"
              value={query}
              onChange={(e) => setQuery(e.target.value)}
              placeholder="Cari nama file, caption, ID…"
              aria-label="Cari foto"
            />
          </label>
          <span className="gallery__fixed">Geo-tagged · timestamp · audit-ready</span>
        </div>
        <div className="gallery__chips" role="group" aria-label="Filter modul">
          {(["ALL", ...PHOTO_MODULES] as ModuleFilter[]).map((m) => (
            <button
              key={m}
              type="button"
              className={cn("gallery__chip", module === m && "is-active")}
              aria-pressed={module === m}
              data-module={m}
              onClick={() => setModule(m)}
            >
              {m === "ALL" ? "Semua" : MODULE_LABEL[m]}
              <span className="gallery__chip-count num">{counts[m]}</span>
            </button>
          ))}
        </div>

        <ListFrame
          loading={isLoading}
          error={error}
          errorTitle="Gagal memuat foto"
          total={photos.length}
          shown={groups.length}
          skeleton={null}
          frame="card"
          empty={{
            icon: <Images size={22} />,
            title: "Belum ada foto",
            description: 'Klik "Unggah Foto" untuk menambah bukti pertama',
            action: <Button onClick={() => setUploadOpen(true)}>Unggah Foto Pertama</Button>,
          }}
          noMatch={{ variant: "compact", icon: <Search size={20} />, title: "Tidak ada foto cocok dengan filter" }}
        >
          {groups.map((group) => (
            <Card key={group.key} data-day={group.key} className="gallery__group">
              <div className="gallery__group-head">
                <h3 className="gallery__group-title">
                  {group.key === today ? "Hari Ini · " : ""}
                  {formatDateLong(group.photos[0].uploadedAt)} · {group.photos.length} foto
                </h3>
                <span className="gallery__group-count num">{group.photos.length}</span>
              </div>
              <div className="gallery__grid">
                {group.photos.map((p) => (
                  <button
                    key={p.id}
                    type="button"
                    className="gallery__card"
                    data-photo-id={p.id}
                    onClick={() => setViewing(p)}
                  >
                    <div className="gallery__thumb">
                      {p.filePath ? (
                        <img src={photoSrc(p.filePath)} alt={p.caption ?? p.filename} loading="lazy" />
                      ) : (
                        <div className={cn("gallery__placeholder", `gallery__ph--${p.sourceModule}`)}>
                          <ImageIcon size={26} aria-hidden="true" />
                        </div>
                      )}
                      <span className="gallery__module">{MODULE_LABEL[p.sourceModule] ?? p.sourceModule}</span>
                    </div>
                    <div className="gallery__meta">
                      <span className="gallery__caption">{p.caption ?? p.filename}</span>
                      <span className="gallery__line">
                        {formatTime(p.uploadedAt)} · {p.uploadedBy ?? "—"}
                      </span>
                    </div>
                  </button>
                ))}
              </div>
            </Card>
          ))}
        </ListFrame>
      </div>

      <PhotoUploadModal open={uploadOpen} onClose={() => setUploadOpen(false)} />
      <Modal
        open={viewing !== null}
        onClose={() => setViewing(null)}
        title={viewing?.caption || viewing?.filename || "Detail Foto"}
        description={viewing ? (MODULE_LABEL[viewing.sourceModule] ?? viewing.sourceModule) : undefined}
        size="lg"
        footer={
          <Button variant="secondary" onClick={() => setViewing(null)}>
            Tutup
          </Button>
        }
      >
        {viewing && <PhotoFacts photo={viewing} />}
      </Modal>
    </Screen>
  );
}

function PhotoFacts({ photo }: { photo: Photo }) {
  const tags = parseTags(photo.tags);
  return (
    <>
      {photo.filePath ? (
        <img className="gallery__viewer-img" src={photoSrc(photo.filePath)} alt={photo.caption ?? photo.filename} />
      ) : (
        <div className={cn("gallery__viewer-img gallery__placeholder", `gallery__ph--${photo.sourceModule}`)}>
          <ImageIcon size={40} aria-hidden="true" />
        </div>
      )}
      <dl className="gallery__facts">
        <dt>File</dt>
        <dd>{photo.filename}</dd>
        <dt>Ukuran</dt>
        <dd>{sizeBadge({ width: photo.width ?? 0, height: photo.height ?? 0, sizeBytes: photo.sizeBytes })}</dd>
        <dt>Diunggah</dt>
        <dd>
          {format(photo.uploadedAt, "d MMMM yyyy", { locale: localeId })} · {formatTime(photo.uploadedAt)}
        </dd>
        {photo.uploadedBy && (
          <>
            <dt>Oleh</dt>
            <dd>{photo.uploadedBy}</dd>
          </>
        )}
        {photo.sourceEntityId && (
          <>
            <dt>Entitas</dt>
            <dd className="mono">{photo.sourceEntityId}</dd>
          </>
        )}
        {tags.length > 0 && (
          <>
            <dt>Tag</dt>
            <dd>
              {tags.map((t) => (
                <Pill key={t} tone="gray">
                  {t}
                </Pill>
              ))}
            </dd>
          </>
        )}
      </dl>
    </>
  );
}
